#pragma once
// The zones that end or hand over a mission: each switches to the scene that comes next when any body
// enters it (no zone but starter asks who entered). The switch takes effect at the end of the frame,
// so the record-time and best-star components of the same goal zone still see the entry.
#include <array>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

struct SwitchRow {
    std::string_view className;
    std::string_view target;
};

inline constexpr std::array<SwitchRow, 25> kZoneSwitchRows = {{
    {"missionwin1", "loadingmissionwin1"},        {"missionwin2", "loadingmissionwin2"},
    {"missionwin3", "loadingmissionwin3"},        {"missionwin4", "loadingmissionwin4"},
    {"missionwin5", "loadingmissionwin5"},        {"missionwin6", "loadingmissionwin6"},
    {"missionwin7", "loadingmissionwin7"},        {"missionwin8", "loadingmissionwin8"},
    {"missionwin9", "loadingmissionwin9"},        {"missionwin10", "loadingmissionwin10"},
    {"triggerab1", "loadingmissionab1"},          {"triggerab2", "loadingmissionab2"},
    {"triggerab3", "loadingmissionab3"},          {"triggerab4", "loadingmissionab4"},
    {"triggerab5", "loadingmissionab5"},          {"triggerab6", "loadingmissionab6"},
    {"triggerab7", "loadingmissionab7"},          {"triggerab8", "loadingmissionab8"},
    {"triggerab9", "loadingmissionab9"},          {"triggerab10", "loadingmissionab10"},
    {"citymissionwin1", "loadingmissionwincity"}, {"loadingmissionwincity", "loadingmissionwincity"},
    {"mission1abloss", "mission1abloss"},         {"moshakhitmission2", "mission2losemoshak"},
    {"trigerfromshahr1", "loadingmission1"},
}};

class ZoneSwitch final : public Component {
public:
    explicit ZoneSwitch(const SwitchRow& row) : row_(row) {}
    static void describe(Schema<ZoneSwitch>&) {}

    void onZoneEnter(const SceneObject& other) override;

private:
    const SwitchRow& row_;
};

// Forwards from the scene that holds it as soon as that scene begins.
inline constexpr SwitchRow kBeginSwitchRow = {"missionlosstimeup1", "missionlosstimeup1"};

class BeginSwitch final : public Component {
public:
    explicit BeginSwitch(const SwitchRow& row) : row_(row) {}
    static void describe(Schema<BeginSwitch>&) {}

    void onBegin() override;

private:
    const SwitchRow& row_;
};

// starttriggermission1: passing the start line of mission 1 puts up the finish line.
class StartLine final : public Component {
public:
    static void describe(Schema<StartLine>& s) {
        s.field("finishline", &StartLine::finishline);
        s.field("startline", &StartLine::startline);
    }

    void onZoneEnter(const SceneObject& other) override;

private:
    SceneObject finishline;
    SceneObject startline;
};

}  // namespace carsim
