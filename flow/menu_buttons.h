#pragma once
// BUTTONS carries the actions of the game's on-screen buttons: choosing a mission or a city game,
// retrying, the next city run, back to the menu, pause, sound, view and resolution, quitting, an
// outside link, and the two set-ups that create the save keys (menu_buttons_setup.cpp). Buttons bind
// the actions by the names describe() gives them.
#include <array>
#include <string>
#include <string_view>

#include "catalogue/keys.h"
#include "catalogue/scene_names.h"
#include "flow/starting_keys.h"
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
    // The progress fields below refer into the object's own key texts, so it is never copied.
    MenuButtons() = default;
    MenuButtons(const MenuButtons&) = delete;
    MenuButtons& operator=(const MenuButtons&) = delete;

    static void describe(Schema<MenuButtons>& s);

    void onBegin() override;
    void onTick() override;

    // Stores as the mode code the story progress read at the start (or written by a set-up since).
    void continueStory();
    // The city runs: the next one (mode code and progress plus one), the same again (progress plus
    // one), or both numbers raised without leaving the scene.
    void playNextCityRun();
    void replayCityRun();
    void raiseCityRunNumbers();
    void pause();
    void resume();
    void muteSound();
    void unmuteSound();
    void wideView();
    void normalView();
    void highResolution();
    void lowResolution();
    void quit();
    void openProfile();
    // The set-ups (menu_buttons_setup.cpp): all 77 starting texts, or the 51 of the city runs, stars
    // and rewards.
    void firstRunSetUp();
    void resetCityRuns();

private:
    static void describeStartingKeyFields(Schema<MenuButtons>& s);
    void writeStartingKeys(SetUp setUp);
    void goTo(std::string_view scene);
    void playInCity(std::string_view code);
    void raiseModeCode();
    void raiseCityRunProgress();

    float modeCodeNumber_ = 0;  // the mode code as a number while an action adds one to it
    float cityRunNumber_ = 0;   // the same for the city-run progress
    float keptStep_ = 0;        // the physics step that a resume restores
    SceneCamera camera_;        // the view and resolution actions change it
    // The text last written through each starting key's field, in the table's order (a set-up sets a
    // field, then writes it). The mode code, both progress values and mission 1's run stars are read
    // into theirs too, so what a set-up writes is what the other actions go on from.
    std::array<std::string, startingKeyCount()> keyTexts_;
    std::string& modeCode_ = keyTexts_[startingKeySlot(keys::modeCode)];
    std::string& storyProgress_ = keyTexts_[startingKeySlot(keys::storyProgress)];
    std::string& cityRunProgress_ = keyTexts_[startingKeySlot(keys::cityRunProgress)];
    std::string& mission1RunStars_ = keyTexts_[startingKeySlot(keys::runStars[0])];
};

}  // namespace carsim
