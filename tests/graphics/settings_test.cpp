/*
 * Checks how a stored graphics level becomes a requested screen size, frame rate cap and camera
 * values, for the menu and the driving variant of the settings component. The scene is authored
 * with sizes and camera values that differ from those the component sets, so a kept value can be
 * told from a written one. The level and the supported resolutions are in place before the scene
 * opens, and a frame runs before the results are read. The driving variant applies its level once,
 * whereas the menu variant follows later changes. A last test covers the components that pin one
 * setting each.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/keys.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// Depths 1 and 2, far distances 900 and 800 and the size 1000 by 2000 serve as markers of
// untouched values. Only Cam is named in the component; Main is merely flagged as the main camera.
std::string settingsScene(const std::string& className) {
    return R"({"objects": [
        {"name": "Main", "camera": {"main": true, "depth": 1, "far": 900}},
        {"name": "Cam", "camera": {"depth": 2, "far": 800}},
        {"name": "Logic", "components": [{"class": ")" +
           className + R"(", "camera": "Cam", "resolutionx": 1000, "resolutiony": 2000}]}]})";
}

struct Requested {
    int width, height;
};

// Each call also checks full screen and the cap of 60. EXPECT is used because gtest's ASSERT
// macros return without a value and do not compile in a function that returns one.
Requested requestAt(const std::string& className, const char* level, std::vector<Resolution> listed) {
    TestWorld world;
    // Set before opening, so the list is there when the component first looks for it. An empty
    // list is a valid input and means that nothing is listed.
    world.engine().setSupportedResolutions(std::move(listed));
    world.addScene("scene", settingsScene(className));
    world.store().write(keys::graphicsLevel, level);
    world.open("scene");
    world.frames(1);
    EXPECT_TRUE(world.engine().requestedFullScreen());
    EXPECT_EQ(world.engine().frameRateCap(), 60);
    return {world.engine().requestedResolution().width, world.engine().requestedResolution().height};
}

TEST(GraphicsSettings, TheListedHeightScalesIntoTheRequestedWidth) {
    const std::vector<Resolution> phone = {{720, 1280}, {1080, 2400}};  // the last one counts
    // Width comes from the listed height and height from the listed width, so 1080 by 2400 yields
    // 2400 by 1080 at full size. The menu uses quarters: level 3 gives 1800 by 810. The driving
    // variant uses 1/4, 1/2, 3/5 and 4/5: level 3 gives 2400 × 3 / 5 = 1440 and 1080 × 3 / 5 =
    // 648. Level 0 gets the same size as level 4.
    const struct {
        const char* component;
        const char* level;
        Requested expected;
    } cases[] = {
        {"graphicsettingssaveMENU", "1", {600, 270}},   {"graphicsettingssaveMENU", "2", {1200, 540}},
        {"graphicsettingssaveMENU", "3", {1800, 810}},  {"graphicsettingssaveMENU", "4", {2400, 1080}},
        {"graphicsettingssaveMENU", "0", {2400, 1080}}, {"graphicsettingssave", "1", {600, 270}},
        {"graphicsettingssave", "2", {1200, 540}},      {"graphicsettingssave", "3", {1440, 648}},
        {"graphicsettingssave", "4", {1920, 864}},      {"graphicsettingssave", "0", {1920, 864}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " at level " + c.level);
        const Requested r = requestAt(c.component, c.level, phone);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST(GraphicsSettings, MultipliesFirstAndKeepsTheScenesSizeWhenNothingIsListed) {
    // 3 × 1599 = 4797, and 4797 / 5 is cut to 959; dividing first would give 3 × 319 = 957.
    const Requested odd = requestAt("graphicsettingssave", "3", {{1599, 1599}});
    EXPECT_EQ(odd.width, 959);  // 3 × 1599 / 5, not 3 × (1599 / 5)
    // The scene's own 1000 by 2000 is halved without swapping its sides, unlike a listed
    // resolution.
    const Requested unlisted = requestAt("graphicsettingssaveMENU", "2", {});
    EXPECT_EQ(unlisted.width, 500);
    EXPECT_EQ(unlisted.height, 1000);
}

TEST(GraphicsSettings, ADrivingSceneSetsItsCamerasOnceAndItsButtonsWaitForTheNextScene) {
    // Text that is no level still gets the cameras set, with the same far distance as level 4.
    for (const auto& [level, far] : {std::pair{"1", 400.0f}, {"4", 500.0f}, {"junk", 500.0f}}) {
        TestWorld world;
        world.addScene("level", settingsScene("graphicsettingssave"));
        world.store().write(keys::graphicsLevel, level);
        world.open("level");
        world.frames(1);
        // The main camera is raised to the same depth although the component does not name it.
        EXPECT_EQ(world.object("Main").cameraPart()->depth(), 100);
        EXPECT_EQ(world.object("Cam").cameraPart()->depth(), 100);
        EXPECT_EQ(world.object("Cam").cameraPart()->farClip(), far) << level;
        // Taken after the first frame has applied the level, so any later request of another size
        // would show as a difference.
        const Resolution before = world.engine().requestedResolution();
        world.call("Logic", "graphicsettingssave", "wideview");
        world.frames(2);
        EXPECT_EQ(world.store().read(keys::graphicsLevel), "3");
        EXPECT_EQ(world.engine().requestedResolution(), before);
        // The action wideview stores level 3 and leaves the aspect alone; the component class of
        // that name is what pins 2.0.
        EXPECT_NE(world.object("Cam").cameraPart()->aspect(), 2.0f);
    }
}

TEST(GraphicsSettings, TheMenuShowsALevelButtonWithinAFrame) {
    TestWorld world;
    world.engine().setSupportedResolutions({{1080, 2400}});
    world.addScene("menu", settingsScene("graphicsettingssaveMENU"));
    world.store().write(keys::graphicsLevel, "4");
    world.open("menu");
    world.frames(1);
    world.call("Logic", "graphicsettingssaveMENU", "LOW");
    world.frames(1);
    EXPECT_EQ(world.store().read(keys::graphicsLevel), "1");
    // Level 1 takes a quarter of 2400 by 1080, replacing the full size requested for level 4.
    EXPECT_EQ(world.engine().requestedResolution(), (Resolution{600, 270}));
}

TEST(GraphicsSettings, WithoutALevelNothingIsRequestedAndTheCamerasKeepTheirValues) {
    TestWorld world;
    world.addScene("level", settingsScene("graphicsettingssave"));
    // Read before opening, since the component could already make its request while the scene
    // starts.
    const Resolution start = world.engine().requestedResolution();
    world.open("level");
    world.frames(2);
    EXPECT_EQ(world.engine().requestedResolution(), start);
    // A missing level differs from an unreadable one: here the authored 800 stays, while "junk"
    // sets 500. The frame rate cap is expected in both cases.
    EXPECT_EQ(world.object("Cam").cameraPart()->farClip(), 800);
    EXPECT_EQ(world.engine().frameRateCap(), 60);
}

TEST(FixedSettings, PinOneSettingEach) {
    TestWorld world;
    world.addScene("scene", R"({"objects": [
        {"name": "Cam", "camera": {}}, {"name": "Cam2", "camera": {}},
        {"name": "Logic", "components": [{"class": "lowgraphics"}, {"class": "frameratezelk"},
            {"class": "wideview", "camera": "Cam"}, {"class": "narrowview", "camera": "Cam2"}]}]})");
    world.open("scene");
    world.frames(1);
    EXPECT_EQ(world.engine().requestedResolution(), (Resolution{800, 480}));
    EXPECT_EQ(world.engine().frameRateCap(), 60);
    EXPECT_EQ(world.object("Cam").cameraPart()->aspect(), 2.0f);
    // Disturbs the aspect by hand to show that wideview writes it again in the next frame and not
    // just at the start.
    world.object("Cam").camera()->setAspect(1.0f);
    world.frames(1);
    EXPECT_EQ(world.object("Cam").cameraPart()->aspect(), 2.0f);
    EXPECT_EQ(world.object("Cam2").cameraPart()->aspect(), 16.0f / 9.0f);
}

}  // namespace
}  // namespace carsim
