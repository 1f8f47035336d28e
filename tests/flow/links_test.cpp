// Outside links come from the game's settings; the content supplies every one of them.
#include <gtest/gtest.h>

#include "flow/contact_links.h"
#include "session/program.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

TEST(Links, ContentSettingsHoldEveryLink) {
    const Settings settings = loadSettings(std::filesystem::path(CARSIM_SOURCE_DIR) / "content");
    for (const LinkAction& row : kLinkActions) EXPECT_TRUE(settings.contains(row.setting)) << row.setting;
    EXPECT_TRUE(settings.contains("instagramofme"));  // BUTTONS' own profile link
}

TEST(Links, MissingSettingFailsTheActionAndOpensNothing) {
    TestWorld world;  // a world without settings
    world.addScene("fixture-links", R"({"objects": [{"name": "Logic", "components": [
        {"class": "contactusscripts"}, {"class": "BUTTONS"}]}]})");
    world.open("fixture-links");
    world.call("Logic", "contactusscripts", "pageofgamecafe");
    world.call("Logic", "BUTTONS", "instagramofme");
    world.frames(1);
    EXPECT_TRUE(world.logged("contactusscripts.pageofgamecafe failed: missing setting pageofgame"));
    EXPECT_TRUE(world.logged("BUTTONS.instagramofme failed: missing setting instagramofme"));
    EXPECT_FALSE(world.engine().lastOpenedLink());
}

}  // namespace
}  // namespace carsim
