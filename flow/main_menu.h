#pragma once
// The main menu controller (class "firstmenu"): every frame it reads the story and city-run progress
// and turns on the mission buttons, markers and information panels they call for. It never turns a
// mission object off: the menu is loaded afresh on every visit.
#include <array>
#include <string>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class MainMenu final : public Component {
public:
    static void describe(Schema<MainMenu>& s);

    // Gives the colour its default on the first start.
    void onBegin() override;
    void onTick() override;
    void writeStuffToFile();
    void readStufFromFile();

private:
    using Missions = std::array<SceneObject, 10>;  // index 0 is mission 1

    void showStory(int buttons, int completed, bool final) const;
    void showCityRuns(int buttons, int completed) const;

    std::string stuff;
    std::string keepinmind;
    std::string keepinmind2;
    std::string color;
    SceneObject firstpanel;
    Missions mission;
    Missions missioncompleted;
    Missions infomissioncompleted;
    SceneObject infomissioncompletedfinal;
    Missions citymission;
    Missions cityinfomissioncompleted;
};

}  // namespace carsim
