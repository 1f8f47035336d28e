#pragma once
// BUTTONS carries the actions of the game's on-screen buttons: choosing a mission or a city game,
// retrying, the next city run, back to the menu, pause, sound, view and resolution, quitting, an
// outside link, and the two set-ups that create the save keys (menu_buttons_setup.cpp).
#include <array>
#include <string>
#include <string_view>

#include "catalogue/scene_names.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// Actions that only switch scene.
struct SceneAction {
    std::string_view name;
    std::string_view scene;
};

inline constexpr std::array<SceneAction, 10> kSceneActions = {{
    {"mission1", scenes::loadingMission[0]},
    {"mission2", scenes::loadingMission[1]},
    {"mission3", scenes::loadingMission[2]},
    {"mission4", scenes::loadingMission[3]},
    {"mission5", scenes::loadingMission[4]},
    {"mission6", scenes::loadingMission[5]},
    {"mission7", scenes::loadingMission[6]},
    {"mission8", scenes::loadingMission[7]},
    {"paradiseCITY", scenes::loadingParadise},
    {"firstmenu", scenes::loadingMenu},
}};

// Actions that store a mode code for the city's set-up and switch to the city's loading screen.
struct CodeAction {
    std::string_view name;
    std::string_view code;
};

inline constexpr std::array<CodeAction, 16> kCodeActions = {{
    {"mission9", "8"},
    {"restartingmission9", "8"},
    {"mission10", "9"},
    {"restartingmission10", "9"},
    {"mission1retry", "11"},
    {"mission2retry", "12"},
    {"mission3retry", "13"},
    {"mission4retry", "14"},
    {"mission5retry", "15"},
    {"mission6retry", "16"},
    {"mission7retry", "17"},
    {"mission8retry", "18"},
    {"mission9retry", "19"},
    {"mission10retry", "20"},
    {"city", "22"},
    {"twoplayers", "33"},
}};

// Where every action that sets up the city goes, the code actions among them.
inline constexpr std::string_view kCityLoader = scenes::loadingCity;

class MenuButtons final : public Component {
public:
    static void describe(Schema<MenuButtons>& s);

    void onBegin() override;
    void onTick() override;

    // Stores as the mode code the story progress read at the start (or written by a set-up since).
    void uncity();
    void nextmission();
    void esconwinmenus();
    void restarting();
    void pause();
    void unpause();
    void audiosilencer();
    void audioUNsilencer();
    void ariz();
    void mamoli();
    void highres();
    void lowres();
    void exit();
    void instagramofme();
    // The set-ups: all 77 starting values, or the 51 of the city runs, stars and rewards.
    void firstpanel();
    void firstpanel2();

private:
    friend struct ButtonsKeyFields;
    using Family = std::array<std::string, 10>;  // index 0 is mission 1

    static void describeKeyFields(Schema<MenuButtons>& s);
    void goTo(std::string_view scene);
    void storeCode(std::string_view code);
    void nextCode();
    void nextCityRun();

    std::string stuff;
    std::string keepinmind;
    std::string keepinmind2;
    float stuffer = 0;
    float stuffer2 = 0;
    float fixedDeltaTime = 0;
    SceneCamera camera;
    // Written through by the set-ups, each named after its key; starcollectionofmission[0] also
    // takes the value read every frame.
    std::string CARSELECTED;
    std::string color;
    std::string graphics;
    std::string aspect;
    Family recordmission;
    Family recordmissionold;
    Family cityrecordmission;
    Family cityrecordmissionold;
    Family starcollectionofmission;
    Family starcollectionofmissionold;
    Family missionfull;
};

}  // namespace carsim
