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

// Each mission's goal and water, then the zones of single games.
inline constexpr std::array<SwitchRow, 5> kSingleGameZones = {{
    {"citymissionwin1", scenes::cityRunWin},
    {"loadingmissionwincity", scenes::cityRunWin},
    {"mission1abloss", scenes::mission1WaterLoss},
    {"moshakhitmission2", scenes::mission2MissileLoss},
    {"trigerfromshahr1", scenes::loadingMission[0]},
}};

constexpr std::array<SwitchRow, 2 * kMissionCount + kSingleGameZones.size()> zoneSwitchRows() {
    std::array<SwitchRow, 2 * kMissionCount + kSingleGameZones.size()> rows{};
    for (size_t i = 0; i < kMissionCount; ++i) {
        rows[i] = {kMissions[i].classes.goalZone, kMissions[i].scenes.loadingWin};
        rows[kMissionCount + i] = {kMissions[i].classes.waterZone, kMissions[i].scenes.loadingWaterLoss};
    }
    for (size_t i = 0; i < kSingleGameZones.size(); ++i) rows[2 * kMissionCount + i] = kSingleGameZones[i];
    return rows;
}

inline constexpr auto kZoneSwitchRows = zoneSwitchRows();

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
