#pragma once
// The zones that end or hand over a mission: each switches to the scene that comes next when any body
// enters it (no zone but starter asks who entered). The switch takes effect at the end of the frame,
// so the record-time and best-star components of the same goal zone still see the entry.
#include <array>
#include <string_view>

#include "catalogue/scene_names.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

struct SwitchRow {
    std::string_view className;
    std::string_view target;
};

inline constexpr std::array<SwitchRow, 25> kZoneSwitchRows = {{
    {"missionwin1", scenes::loadingMissionWin[0]},   {"missionwin2", scenes::loadingMissionWin[1]},
    {"missionwin3", scenes::loadingMissionWin[2]},   {"missionwin4", scenes::loadingMissionWin[3]},
    {"missionwin5", scenes::loadingMissionWin[4]},   {"missionwin6", scenes::loadingMissionWin[5]},
    {"missionwin7", scenes::loadingMissionWin[6]},   {"missionwin8", scenes::loadingMissionWin[7]},
    {"missionwin9", scenes::loadingMissionWin[8]},   {"missionwin10", scenes::loadingMissionWin[9]},
    {"triggerab1", scenes::loadingWaterLoss[0]},     {"triggerab2", scenes::loadingWaterLoss[1]},
    {"triggerab3", scenes::loadingWaterLoss[2]},     {"triggerab4", scenes::loadingWaterLoss[3]},
    {"triggerab5", scenes::loadingWaterLoss[4]},     {"triggerab6", scenes::loadingWaterLoss[5]},
    {"triggerab7", scenes::loadingWaterLoss[6]},     {"triggerab8", scenes::loadingWaterLoss[7]},
    {"triggerab9", scenes::loadingWaterLoss[8]},     {"triggerab10", scenes::loadingWaterLoss[9]},
    {"citymissionwin1", scenes::cityRunWin},         {"loadingmissionwincity", scenes::cityRunWin},
    {"mission1abloss", scenes::mission1WaterLoss},   {"moshakhitmission2", scenes::mission2MissileLoss},
    {"trigerfromshahr1", scenes::loadingMission[0]},
}};

class ZoneSwitch final : public Component {
public:
    explicit ZoneSwitch(const SwitchRow& row) : row_(row) {}

    void onZoneEnter(const SceneObject& other) override;

private:
    const SwitchRow& row_;
};

// starttriggermission1: passing the start line of mission 1 puts up the finish line.
class StartLine final : public Component {
public:
    static void describe(Schema<StartLine>& s) {
        s.field("finishline", &StartLine::finishLine_);
        s.field("startline", &StartLine::startLine_);
    }

    void onZoneEnter(const SceneObject& other) override;

private:
    SceneObject finishLine_;
    SceneObject startLine_;
};

}  // namespace carsim
