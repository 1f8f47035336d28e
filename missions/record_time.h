#pragma once
// Record times: while a mission runs, its record-time component counts the time driven, shows it and
// mirrors it into the run-time key; at the goal zone it keeps the run as the best when it is not
// slower. The best-time displays show the stored bests.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/field_names.h"
#include "catalogue/keys.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

inline constexpr MissionNames kStoryRecordTimeClasses =
    column([](const Mission& m) { return m.classes.recordTime; });
inline constexpr MissionNames kCityRecordTimeClasses =
    column([](const Mission& m) { return m.classes.cityRecordTime; });

// The two text fields are named after the member's keys.
struct RecordTimeRow {
    std::string_view className;
    std::string_view runKey;
    std::string_view bestKey;
};

// The story missions, then the city runs; the number that ends a class name is the mission's.
constexpr std::array<RecordTimeRow, 2 * kMissionCount> recordTimeRows() {
    std::array<RecordTimeRow, 2 * kMissionCount> rows{};
    for (size_t i = 0; i < kMissionCount; ++i) {
        rows[i] = {kStoryRecordTimeClasses[i], keys::runTime[i], keys::bestTime[i]};
        rows[kMissionCount + i] = {kCityRecordTimeClasses[i], keys::cityRunTime[i], keys::cityBestTime[i]};
    }
    return rows;
}

inline constexpr std::array<RecordTimeRow, 2 * kMissionCount> kRecordTimeRows = recordTimeRows();

class RecordTime final : public Component {
public:
    explicit RecordTime(const RecordTimeRow& row) : row_(row) {}
    static void describe(Schema<RecordTime>& s, const RecordTimeRow& row) {
        s.field(fieldNamedAfter(row.runKey), &RecordTime::runText_);
        s.field(fieldNamedAfter(row.bestKey), &RecordTime::bestText_);
        s.field("recordtime", &RecordTime::runTime_);
        s.field("TimerOn", &RecordTime::counting_);
        s.field("timerinUI", &RecordTime::runTimeDisplay_);
        s.field("TimerTxt", &RecordTime::runTimeLabel_);
    }

    void onTick() override;
    void onZoneEnter(const SceneObject& other) override;

private:
    void showRunTime(float seconds);

    const RecordTimeRow& row_;
    std::string runText_;
    std::string bestText_;  // "0" while the mission has no best
    float runTime_ = 0;     // seconds of game time
    bool counting_ = true;  // nothing in the game stops it
    SceneObject runTimeDisplay_;
    TextLabel runTimeLabel_;
};

// A best-time display shows the bests of missions firstMission, firstMission + 1, ...: the label of
// mission N is the field labelPrefix + N and its parsed time timePrefix + N; its text field is named
// after its key.
struct BestTimeDisplayRow {
    std::string_view className;
    std::string_view labelPrefix;
    std::string_view timePrefix;
    std::span<const std::string_view> bestKeys;
    int firstMission;
    bool readsAtBegin;
    bool logsBest;  // writes each best text to the log after showing it
};

inline constexpr std::array<BestTimeDisplayRow, 3> kBestTimeDisplayRows = {{
    {"recordtimsofmissions", "TimeRecordofMissiontext", "currentTimemission", keys::bestTime, 1, false,
     false},
    {"recordtimsofmissions2", "cityTimeRecordofMissiontext", "citycurrentTimemission", keys::cityBestTime, 1,
     false, false},
    {"recordofmission3", "TimeRecordofMissiontext", "currentTimemission",
     std::span(keys::bestTime).subspan(2, 1), 3, true, true},
}};

class BestTimeDisplay final : public Component {
public:
    explicit BestTimeDisplay(const BestTimeDisplayRow& row) : row_(row) {}
    static void describe(Schema<BestTimeDisplay>& s, const BestTimeDisplayRow& row) {
        for (size_t i = 0; i < row.bestKeys.size(); ++i) {
            const int mission = row.firstMission + static_cast<int>(i);
            s.field(numbered(row.labelPrefix, mission),
                    [i](BestTimeDisplay& c) -> TextLabel& { return c.bestLabels_[i]; });
            s.field(fieldNamedAfter(row.bestKeys[i]),
                    [i](BestTimeDisplay& c) -> std::string& { return c.bestTexts_[i]; });
            s.field(numbered(row.timePrefix, mission),
                    [i](BestTimeDisplay& c) -> float& { return c.bestTimes_[i]; });
        }
    }

    void onBegin() override;
    void onTick() override;

private:
    const BestTimeDisplayRow& row_;
    std::array<TextLabel, kMissionCount> bestLabels_;
    std::array<std::string, kMissionCount> bestTexts_;
    std::array<float, kMissionCount> bestTimes_{};
};

}  // namespace carsim
