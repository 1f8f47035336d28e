#pragma once
// Record times: while a mission runs, its record-time component counts the time driven, shows it and
// mirrors it into the run-time key; at the goal zone it keeps the run as the best when it is not
// slower. The best-time displays show the stored bests.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/keys.h"
#include "missions/field_names.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

inline constexpr MissionNames kStoryRecordTimeClasses = {
    "missionrecordtimetrigger1", "missionrecordtimetrigger2", "missionrecordtimetrigger3",
    "missionrecordtimetrigger4", "missionrecordtimetrigger5", "missionrecordtimetrigger6",
    "missionrecordtimetrigger7", "missionrecordtimetrigger8", "missionrecordtimetrigger9",
    "missionrecordtimetrigger10"};
inline constexpr MissionNames kCityRecordTimeClasses = {
    "citymissionrecordtimetrigger1", "citymissionrecordtimetrigger2", "citymissionrecordtimetrigger3",
    "citymissionrecordtimetrigger4", "citymissionrecordtimetrigger5", "citymissionrecordtimetrigger6",
    "citymissionrecordtimetrigger7", "citymissionrecordtimetrigger8", "citymissionrecordtimetrigger9",
    "citymissionrecordtimetrigger10"};

// The two text fields are named after the member's keys.
struct RecordTimeRow {
    std::string_view className;
    std::string_view runKey;
    std::string_view bestKey;
};

// The story missions, then the city runs; the number that ends a class name is the mission's.
constexpr std::array<RecordTimeRow, 20> recordTimeRows() {
    std::array<RecordTimeRow, 20> rows{};
    for (size_t i = 0; i < 10; ++i) {
        rows[i] = {kStoryRecordTimeClasses[i], keys::runTime[i], keys::bestTime[i]};
        rows[10 + i] = {kCityRecordTimeClasses[i], keys::cityRunTime[i], keys::cityBestTime[i]};
    }
    return rows;
}

inline constexpr std::array<RecordTimeRow, 20> kRecordTimeRows = recordTimeRows();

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

// One mission's entry in a best-time display: its label and parsed-time fields and its key; the text
// field is named after the key.
struct BestTimeSlot {
    std::string_view labelField;
    std::string_view timeField;
    std::string_view key;
};

constexpr std::array<BestTimeSlot, 10> bestTimeSlots(const MissionNames& labelFields,
                                                     const MissionNames& timeFields,
                                                     const keys::Family& bestKeys) {
    std::array<BestTimeSlot, 10> slots{};
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = {labelFields[i], timeFields[i], bestKeys[i]};
    return slots;
}

inline constexpr std::array<BestTimeSlot, 10> kStoryBestTimes =
    bestTimeSlots({"TimeRecordofMissiontext1", "TimeRecordofMissiontext2", "TimeRecordofMissiontext3",
                   "TimeRecordofMissiontext4", "TimeRecordofMissiontext5", "TimeRecordofMissiontext6",
                   "TimeRecordofMissiontext7", "TimeRecordofMissiontext8", "TimeRecordofMissiontext9",
                   "TimeRecordofMissiontext10"},
                  {"currentTimemission1", "currentTimemission2", "currentTimemission3", "currentTimemission4",
                   "currentTimemission5", "currentTimemission6", "currentTimemission7", "currentTimemission8",
                   "currentTimemission9", "currentTimemission10"},
                  keys::bestTime);

inline constexpr std::array<BestTimeSlot, 10> kCityBestTimes = bestTimeSlots(
    {"cityTimeRecordofMissiontext1", "cityTimeRecordofMissiontext2", "cityTimeRecordofMissiontext3",
     "cityTimeRecordofMissiontext4", "cityTimeRecordofMissiontext5", "cityTimeRecordofMissiontext6",
     "cityTimeRecordofMissiontext7", "cityTimeRecordofMissiontext8", "cityTimeRecordofMissiontext9",
     "cityTimeRecordofMissiontext10"},
    {"citycurrentTimemission1", "citycurrentTimemission2", "citycurrentTimemission3",
     "citycurrentTimemission4", "citycurrentTimemission5", "citycurrentTimemission6",
     "citycurrentTimemission7", "citycurrentTimemission8", "citycurrentTimemission9",
     "citycurrentTimemission10"},
    keys::cityBestTime);

struct BestTimeDisplayRow {
    std::string_view className;
    std::span<const BestTimeSlot> slots;
    bool readsAtBegin;
    bool logsBest;  // writes each best text to the log after showing it
};

inline constexpr std::array<BestTimeDisplayRow, 3> kBestTimeDisplayRows = {{
    {"recordtimsofmissions", kStoryBestTimes, false, false},
    {"recordtimsofmissions2", kCityBestTimes, false, false},
    {"recordofmission3", std::span(kStoryBestTimes).subspan(2, 1), true, true},
}};

class BestTimeDisplay final : public Component {
public:
    explicit BestTimeDisplay(const BestTimeDisplayRow& row) : row_(row) {}
    static void describe(Schema<BestTimeDisplay>& s, const BestTimeDisplayRow& row) {
        for (size_t i = 0; i < row.slots.size(); ++i) {
            const BestTimeSlot& slot = row.slots[i];
            s.field(std::string(slot.labelField),
                    [i](BestTimeDisplay& c) -> TextLabel& { return c.bestLabels_[i]; });
            s.field(fieldNamedAfter(slot.key),
                    [i](BestTimeDisplay& c) -> std::string& { return c.bestTexts_[i]; });
            s.field(std::string(slot.timeField),
                    [i](BestTimeDisplay& c) -> float& { return c.bestTimes_[i]; });
        }
    }

    void onBegin() override;
    void onTick() override;

private:
    const BestTimeDisplayRow& row_;
    std::array<TextLabel, 10> bestLabels_;
    std::array<std::string, 10> bestTexts_;
    std::array<float, 10> bestTimes_{};
};

}  // namespace carsim
