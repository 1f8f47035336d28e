// The main menu keeps the first-run panel off once the progress keys exist, also when a button that a
// progress row turns on sets something off that shows the panel again. Without the first-run gate,
// which would hide the panel after the menu, the menu alone decides it.
#include <gtest/gtest.h>

#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// The story's first button and the first city run's button each carry an Actor that turns the panel
// on when the button first comes on.
constexpr const char* kMenuScene = R"({"objects": [
    {"name": "Panel"},
    {"name": "Story", "on": false, "components": [
        {"class": "Actor", "At": "onCreate", "Do": "turnOn", "Target": "Panel"}]},
    {"name": "Run", "on": false, "components": [
        {"class": "Actor", "At": "onCreate", "Do": "turnOn", "Target": "Panel"}]},
    {"name": "Logic", "components": [
        {"class": "firstmenu", "firstpanel": "Panel", "mission1": "Story", "citymission1": "Run"}]}]})";

struct PanelCase {
    const char* why;
    const char* storyProgress;
    const char* cityRunProgress;
    bool storyShown;
    bool runShown;
};

TEST(MainMenu, FirstRunPanelIsOffAfterEveryRowThatTurnsSomethingOn) {
    const PanelCase cases[] = {
        {"no row matches: off before the rows", "11", "25", false, false},
        {"the story row turned the panel on", "0", "25", true, false},
        {"the city-run row turned the panel on", "11", "10", false, true},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld world;
        world.addScene("fixture-menu", kMenuScene);
        world.store().write(keys::modeCode, "0");
        world.store().write(keys::storyProgress, c.storyProgress);
        world.store().write(keys::cityRunProgress, c.cityRunProgress);
        world.open("fixture-menu");
        world.frames(1);
        EXPECT_EQ(world.object("Story").isOn(), c.storyShown);
        EXPECT_EQ(world.object("Run").isOn(), c.runShown);
        EXPECT_FALSE(world.object("Panel").isOn());
    }
}

}  // namespace
}  // namespace carsim
