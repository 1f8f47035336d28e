#pragma once
// The main menu controller (class "firstmenu"): every frame it reads the story and city-run progress
// and turns on the mission buttons, markers and information panels they call for. It never turns a
// mission object off: the menu is loaded afresh on every visit.
#include <array>
#include <string>

#include "catalogue/missions.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class MainMenu final : public Component {
public:
    static void describe(Schema<MainMenu>& s);

    // Gives the colour its default on the first start.
    void onBegin() override;
    void onTick() override;
    // Writes the mode code "1" / reads the mode code and logs it.
    void writeModeCode();
    void logModeCode();

private:
    using Missions = std::array<SceneObject, kMissionCount>;  // index 0 is mission 1

    void showStory(int buttons, int completed, bool final) const;
    void showCityRuns(int buttons, int completed) const;

    std::string modeCode_;
    std::string storyProgress_;
    std::string cityRunProgress_;
    std::string paintColour_;
    SceneObject firstRunPanel_;
    Missions storyButtons_;
    Missions completedMarkers_;
    Missions storyInfoPanels_;
    SceneObject finalInfoPanel_;  // after the whole story
    Missions cityRunButtons_;
    Missions cityRunInfoPanels_;
};

}  // namespace carsim
