// Where the game's loading screens, redirect scenes and navigation buttons lead, row by row, through
// the content's own scenes.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// Runs frames until the scene changes; the name of the scene it changed to.
std::string nextScene(TestWorld& world, int limit = 20) {
    // The starting name is kept as a string of its own, so every pass of the loop compares against
    // the scene that was open at the call.
    const std::string start(world.engine().sceneName());
    // The name is checked before each frame, so no further frame runs once the scene has changed.
    // A scene that never changes uses up the limit, 20 frames by default, and the starting name
    // comes back, which fails the caller's comparison instead of hanging the test.
    for (int i = 0; i < limit && world.engine().sceneName() == start; ++i) world.frames(1);
    return std::string(world.engine().sceneName());
}

struct LoaderCase {
    const char* scene;
    const char* target;
    bool undoesPause;  // sets the speed back to 1 after every frame of waiting
};

// Each row pauses its loading screen in the middle of the wait, reads the speed factor back one
// frame later, then lets the load finish. The rows marked false also show that a load does not
// need the speed factor to be above 0: loadingmission1 is still at 0 after that frame and must
// reach mission1 within the next 20.
TEST(Navigation, EachLoadingScreenLoadsItsTargetAndUndoesAPauseOrNot) {
    const LoaderCase cases[] = {
        {"loadingmenu", "firstmenu", true},     {"loadingcity", "city-final", true},
        {"loadingparadise", "city", true},      {"loadingmission1", "mission1", false},
        {"loadingmission2", "mission2", false}, {"loadingmission3", "mission3", false},
        {"loadingmission4", "mission4", false}, {"loadingmission5", "mission5", false},
        {"loadingmission6", "mission6", false}, {"loadingmission7", "mission7", false},
        {"loadingmission8", "mission8", false},
    };
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.scene);
        TestWorld world(true);
        world.open(c.scene);
        world.frames(2);  // the load has begun
        // The pause is set only now so that it falls within the wait; the frame that follows is
        // the one in which the screen either puts the speed back to 1 or leaves it at 0.
        world.engine().setSpeedFactor(0);
        world.frames(1);
        EXPECT_EQ(world.engine().speedFactor(), c.undoesPause ? 1.0f : 0.0f);
        EXPECT_EQ(nextScene(world), c.target);
    }
}

// A redirect gets a single frame to hand over, where a loading screen may take many. Three
// redirects for each of ten numbers make 30 worlds, from loadingmissionab1 to loadingmissionwin10.
TEST(Navigation, EachRedirectPassesStraightOnToItsScreen) {
    for (int n = 1; n <= 10; ++n) {
        const std::string number = std::to_string(n);
        const std::pair<std::string, std::string> redirects[] = {
            {"loadingmissionab" + number, "missionab" + number},
            {"loadingtimeup" + number, "missiontimeup" + number},
            {"loadingmissionwin" + number, "missionwin" + number},
        };
        for (const auto& [redirect, screen] : redirects) {
            SCOPED_TRACE(redirect);
            TestWorld world(true);
            world.open(redirect);
            world.frames(1);
            EXPECT_EQ(world.engine().sceneName(), screen);
        }
    }
}

struct ButtonCase {
    const char* action;
    const char* code;  // the mode code stored, or nullptr for none
    const char* scene;
};

// Each row has a world of its own, because the rows without a code expect the key to be absent,
// and a code stored by an earlier row would break that. Missions 9 and 10 store one less than
// their number, while a retry stores its number plus 10, so mission3retry gives 13.
TEST(Navigation, EachButtonStoresItsModeCodeAndGoesToItsScene) {
    const ButtonCase cases[] = {
        {"mission1", nullptr, "loadingmission1"},
        {"mission2", nullptr, "loadingmission2"},
        {"mission3", nullptr, "loadingmission3"},
        {"mission4", nullptr, "loadingmission4"},
        {"mission5", nullptr, "loadingmission5"},
        {"mission6", nullptr, "loadingmission6"},
        {"mission7", nullptr, "loadingmission7"},
        {"mission8", nullptr, "loadingmission8"},
        {"mission9", "8", "loadingcity"},
        {"restartingmission9", "8", "loadingcity"},
        {"mission10", "9", "loadingcity"},
        {"restartingmission10", "9", "loadingcity"},
        {"mission1retry", "11", "loadingcity"},
        {"mission2retry", "12", "loadingcity"},
        {"mission3retry", "13", "loadingcity"},
        {"mission4retry", "14", "loadingcity"},
        {"mission5retry", "15", "loadingcity"},
        {"mission6retry", "16", "loadingcity"},
        {"mission7retry", "17", "loadingcity"},
        {"mission8retry", "18", "loadingcity"},
        {"mission9retry", "19", "loadingcity"},
        {"mission10retry", "20", "loadingcity"},
        {"city", "22", "loadingcity"},
        {"twoplayers", "33", "loadingcity"},
        {"paradiseCITY", nullptr, "loadingparadise"},
        {"firstmenu", nullptr, "loadingmenu"},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.action);
        TestWorld world(true);
        // BUTTONS is the only component here, so the scene change and the stored code can come
        // from nothing but the action called.
        world.addScene("fixture-navigation", R"({"objects": [{"name": "Logic", "components": [
            {"class": "BUTTONS"}]}]})");
        world.open("fixture-navigation");
        world.call("Logic", "BUTTONS", c.action);
        world.frames(1);
        // The expected scene is the loading screen itself, not the one behind it: city stops at
        // loadingcity here, and the further step to city-final belongs to the loading-screen test.
        EXPECT_EQ(world.engine().sceneName(), c.scene);
        // The null case is split off first, since a null pointer cannot be compared as text.
        if (c.code)
            EXPECT_EQ(world.store().read(keys::modeCode), c.code);
        else
            EXPECT_FALSE(world.store().exists(keys::modeCode));
    }
}

}  // namespace
}  // namespace carsim
