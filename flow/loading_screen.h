#pragma once
// A loading screen: shows a text while it loads its target scene in the background, then lets the
// target replace it. One class for the thirteen loaders; their rows say what differs.
#include <array>
#include <string_view>

#include "catalogue/scene_names.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

struct LoaderRow {
    std::string_view name;
    std::string_view target;
    // The menu and city loaders undo a pause left behind by the scene before, after every frame of
    // waiting; the mission loaders only at their start.
    bool resumesWhileWaiting;
};

inline constexpr std::array<LoaderRow, 13> kLoaders = {{
    {"loadingcity", scenes::city, true},
    {"loadingcityparadise", scenes::paradise, true},
    {"loadingmenu", scenes::firstMenu, true},
    {"loadingmission1", scenes::level[0], false},
    {"loadingmission2", scenes::level[1], false},
    {"loadingmission3", scenes::level[2], false},
    {"loadingmission4", scenes::level[3], false},
    {"loadingmission5", scenes::level[4], false},
    {"loadingmission6", scenes::level[5], false},
    {"loadingmission7", scenes::level[6], false},
    {"loadingmission8", scenes::level[7], false},
    // Missions 9 and 10 are played in the city; no scene carries these two.
    {"loadingmission9", scenes::city, false},
    {"loadingmission10", scenes::city, false},
}};

class LoadingScreen final : public Component {
public:
    explicit LoadingScreen(const LoaderRow& row) : row_(row) {}
    static void describe(Schema<LoadingScreen>& s) {
        s.field("fixedDeltaTime", &LoadingScreen::keptStep_);
        s.field("m_Text", &LoadingScreen::statusLabel_);
        s.field("m_Button", &LoadingScreen::loadAgainButton_);
        s.action(kStartLoadAction, &LoadingScreen::startLoad);
    }

    void onBegin() override;
    // Starts one more load of the target, alongside any that runs; whichever activates first wins.
    void startLoad();

private:
    // The action's name, under which onBegin also adds it to the button's click.
    static constexpr const char* kStartLoadAction = "LoadButton";

    Routine load();

    const LoaderRow& row_;
    float keptStep_ = 0;     // the physics step that a resume restores
    TextLabel statusLabel_;  // loading, then done
    SceneButton loadAgainButton_;
};

}  // namespace carsim
