#pragma once
// Record times: while a mission runs, its record-time component counts the time driven, shows it and
// mirrors it into the run-time key; at the goal zone it keeps the run as the best when it is not
// slower. The best-time displays show the stored bests.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/keys.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// The two text fields are named after the member's keys.
struct RecordTimeRow {
    std::string_view className;
    std::string_view runKey;
    std::string_view bestKey;
    std::string_view runField;
    std::string_view bestField;
};

inline constexpr std::array<RecordTimeRow, 20> kRecordTimeRows = {{
    {"missionrecordtimetrigger1", keys::runTime[0], keys::bestTime[0], "recordmission1", "recordmissionold1"},
    {"missionrecordtimetrigger2", keys::runTime[1], keys::bestTime[1], "recordmission2", "recordmissionold2"},
    {"missionrecordtimetrigger3", keys::runTime[2], keys::bestTime[2], "recordmission3", "recordmissionold3"},
    {"missionrecordtimetrigger4", keys::runTime[3], keys::bestTime[3], "recordmission4", "recordmissionold4"},
    {"missionrecordtimetrigger5", keys::runTime[4], keys::bestTime[4], "recordmission5", "recordmissionold5"},
    {"missionrecordtimetrigger6", keys::runTime[5], keys::bestTime[5], "recordmission6", "recordmissionold6"},
    {"missionrecordtimetrigger7", keys::runTime[6], keys::bestTime[6], "recordmission7", "recordmissionold7"},
    {"missionrecordtimetrigger8", keys::runTime[7], keys::bestTime[7], "recordmission8", "recordmissionold8"},
    {"missionrecordtimetrigger9", keys::runTime[8], keys::bestTime[8], "recordmission9", "recordmissionold9"},
    {"missionrecordtimetrigger10", keys::runTime[9], keys::bestTime[9], "recordmission10",
     "recordmissionold10"},
    {"citymissionrecordtimetrigger1", keys::cityRunTime[0], keys::cityBestTime[0], "cityrecordmission1",
     "cityrecordmissionold1"},
    {"citymissionrecordtimetrigger2", keys::cityRunTime[1], keys::cityBestTime[1], "cityrecordmission2",
     "cityrecordmissionold2"},
    {"citymissionrecordtimetrigger3", keys::cityRunTime[2], keys::cityBestTime[2], "cityrecordmission3",
     "cityrecordmissionold3"},
    {"citymissionrecordtimetrigger4", keys::cityRunTime[3], keys::cityBestTime[3], "cityrecordmission4",
     "cityrecordmissionold4"},
    {"citymissionrecordtimetrigger5", keys::cityRunTime[4], keys::cityBestTime[4], "cityrecordmission5",
     "cityrecordmissionold5"},
    {"citymissionrecordtimetrigger6", keys::cityRunTime[5], keys::cityBestTime[5], "cityrecordmission6",
     "cityrecordmissionold6"},
    {"citymissionrecordtimetrigger7", keys::cityRunTime[6], keys::cityBestTime[6], "cityrecordmission7",
     "cityrecordmissionold7"},
    {"citymissionrecordtimetrigger8", keys::cityRunTime[7], keys::cityBestTime[7], "cityrecordmission8",
     "cityrecordmissionold8"},
    {"citymissionrecordtimetrigger9", keys::cityRunTime[8], keys::cityBestTime[8], "cityrecordmission9",
     "cityrecordmissionold9"},
    {"citymissionrecordtimetrigger10", keys::cityRunTime[9], keys::cityBestTime[9], "cityrecordmission10",
     "cityrecordmissionold10"},
}};

class RecordTime final : public Component {
public:
    explicit RecordTime(const RecordTimeRow& row) : row_(row) {}
    static void describe(Schema<RecordTime>& s, const RecordTimeRow& row) {
        s.field(std::string(row.runField), &RecordTime::runText_);
        s.field(std::string(row.bestField), &RecordTime::bestText_);
        s.field("recordtime", &RecordTime::recordtime);
        s.field("TimerOn", &RecordTime::TimerOn);
        s.field("timerinUI", &RecordTime::timerinUI);
        s.field("TimerTxt", &RecordTime::TimerTxt);
    }

    void onTick() override;
    void onZoneEnter(const SceneObject& other) override;

private:
    void updateTimer(float seconds);

    const RecordTimeRow& row_;
    std::string runText_;
    std::string bestText_;  // "0" while the mission has no best
    float recordtime = 0;
    bool TimerOn = true;
    SceneObject timerinUI;
    TextLabel TimerTxt;
};

// One mission's entry in a best-time display: its label, text and parsed-time fields, and its key.
struct BestTimeSlot {
    std::string_view labelField;
    std::string_view textField;
    std::string_view timeField;
    std::string_view key;
};

inline constexpr std::array<BestTimeSlot, 10> kStoryBestTimes = {{
    {"TimeRecordofMissiontext1", "recordmissionold1", "currentTimemission1", keys::bestTime[0]},
    {"TimeRecordofMissiontext2", "recordmissionold2", "currentTimemission2", keys::bestTime[1]},
    {"TimeRecordofMissiontext3", "recordmissionold3", "currentTimemission3", keys::bestTime[2]},
    {"TimeRecordofMissiontext4", "recordmissionold4", "currentTimemission4", keys::bestTime[3]},
    {"TimeRecordofMissiontext5", "recordmissionold5", "currentTimemission5", keys::bestTime[4]},
    {"TimeRecordofMissiontext6", "recordmissionold6", "currentTimemission6", keys::bestTime[5]},
    {"TimeRecordofMissiontext7", "recordmissionold7", "currentTimemission7", keys::bestTime[6]},
    {"TimeRecordofMissiontext8", "recordmissionold8", "currentTimemission8", keys::bestTime[7]},
    {"TimeRecordofMissiontext9", "recordmissionold9", "currentTimemission9", keys::bestTime[8]},
    {"TimeRecordofMissiontext10", "recordmissionold10", "currentTimemission10", keys::bestTime[9]},
}};

inline constexpr std::array<BestTimeSlot, 10> kCityBestTimes = {{
    {"cityTimeRecordofMissiontext1", "cityrecordmissionold1", "citycurrentTimemission1",
     keys::cityBestTime[0]},
    {"cityTimeRecordofMissiontext2", "cityrecordmissionold2", "citycurrentTimemission2",
     keys::cityBestTime[1]},
    {"cityTimeRecordofMissiontext3", "cityrecordmissionold3", "citycurrentTimemission3",
     keys::cityBestTime[2]},
    {"cityTimeRecordofMissiontext4", "cityrecordmissionold4", "citycurrentTimemission4",
     keys::cityBestTime[3]},
    {"cityTimeRecordofMissiontext5", "cityrecordmissionold5", "citycurrentTimemission5",
     keys::cityBestTime[4]},
    {"cityTimeRecordofMissiontext6", "cityrecordmissionold6", "citycurrentTimemission6",
     keys::cityBestTime[5]},
    {"cityTimeRecordofMissiontext7", "cityrecordmissionold7", "citycurrentTimemission7",
     keys::cityBestTime[6]},
    {"cityTimeRecordofMissiontext8", "cityrecordmissionold8", "citycurrentTimemission8",
     keys::cityBestTime[7]},
    {"cityTimeRecordofMissiontext9", "cityrecordmissionold9", "citycurrentTimemission9",
     keys::cityBestTime[8]},
    {"cityTimeRecordofMissiontext10", "cityrecordmissionold10", "citycurrentTimemission10",
     keys::cityBestTime[9]},
}};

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
                    [i](BestTimeDisplay& c) -> TextLabel& { return c.labels_[i]; });
            s.field(std::string(slot.textField),
                    [i](BestTimeDisplay& c) -> std::string& { return c.texts_[i]; });
            s.field(std::string(slot.timeField), [i](BestTimeDisplay& c) -> float& { return c.times_[i]; });
        }
    }

    void onBegin() override;
    void onTick() override;

private:
    const BestTimeDisplayRow& row_;
    std::array<TextLabel, 10> labels_;
    std::array<std::string, 10> texts_;
    std::array<float, 10> times_{};
};

}  // namespace carsim
