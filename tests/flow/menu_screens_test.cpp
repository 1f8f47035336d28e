// The menu as a player meets it, crawled through its screens as a returning player: few buttons on
// each, a way back from each, and nothing on any of them that is not Persian, a number or a time.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/screens.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// Arabic script (letters, presentation forms); else only digits, times and signs.
bool playerText(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0xD8 || lead == 0xD9 || lead == 0xDA || lead == 0xDB) return true;  // U+0600–U+06FF
        if (lead == 0xEF && i + 2 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0xAD && next <= 0xBB) return true;  // U+FB50–U+FEFF
        }
    }
    return std::regex_match(std::string(text), std::regex("[0-9:./ %-]+"));
}

struct Crawl {
    TestWorld& world;
    std::map<std::string, size_t> buttons;       // screen → buttons a player sees there
    std::map<std::string, std::string> parents;  // screen → the screen it was reached from

    std::string shown() {
        std::string path;
        for (const Node* screen : world.engine().scene()->screens)
            if (screen->isActive() && screen->path().starts_with("Menu/Screens/")) path = screen->path();
        return path;
    }
    // The buttons on screen that show another screen.
    std::vector<const Node*> ways() {
        std::vector<const Node*> found;
        for (const SeenItem& item : seenItems(*world.engine().scene(), false)) {
            Node& node = world.object(item.node->path());
            if (node.buttonPart())
                for (const BoundAction& bound : node.buttonPart()->actions)
                    if (bound.engine == EngineAction::show && bound.target->path() != shown() &&
                        bound.target->path().starts_with("Menu/Screens/"))
                        found.push_back(item.node);
        }
        return found;
    }
    void press(const Node& button) {
        world.click(button.path());
        world.frames(1);
    }
    void visit(int depth) {
        const std::string here = shown();
        size_t count = 0;
        for (const SeenItem& item : seenItems(*world.engine().scene(), false)) {
            EXPECT_TRUE(playerText(item.text) || item.kind == SeenKind::image || item.text.empty())
                << here << ": " << item.node->path() << " \"" << item.text << "\"";
            count += item.node->hasButton() && item.kind != SeenKind::image;
        }
        buttons[here] = count;
        if (depth == 2) return;
        for (const Node* way : ways()) {
            press(*way);
            const std::string there = shown();
            if (!buttons.contains(there)) {
                parents[there] = here;
                visit(depth + 1);
            }
            // One press leads back.
            bool back = false;
            for (const Node* home : ways())
                if (!back && world.object(home->path()).buttonPart()->actions[0].target->path() == here) {
                    press(*home);
                    back = true;
                }
            EXPECT_TRUE(back) << "no way back from " << there << " to " << here;
            ASSERT_EQ(shown(), here);
        }
    }
};

TEST(MenuScreens, AReturningPlayerFindsFewButtonsAWayBackAndOnlyPersianOnEveryScreen) {
    TestWorld world(true, true);
    world.store().write("/privacyACCEPTED.txt", "1");
    world.open("firstmenu");
    world.call("Logic", "BUTTONS", "firstpanel");
    world.frames(3);
    world.restart();  // a later start of the game
    world.open("firstmenu");
    world.frames(3);

    Crawl crawl{world, {}, {}};
    crawl.visit(0);
    EXPECT_GE(crawl.buttons.size(), 6u);
    for (const auto& [screen, count] : crawl.buttons) {
        SCOPED_TRACE(screen);
        EXPECT_LE(count, screen == "Menu/Screens/Home" ? 12u : 14u);
        EXPECT_GE(count, 1u);
    }
}

// A new player past the first run, on the Story screen.
void openStory(TestWorld& world) {
    world.store().write("/privacyACCEPTED.txt", "1");
    world.open("firstmenu");
    world.call("Logic", "BUTTONS", "firstpanel");
    world.frames(2);
    world.click("Menu/Screens/Home/Story");
    world.frames(1);
}

TEST(MenuScreens, ComingBackFromAMissionOpensTheScreenThePlayerLeft) {
    TestWorld world(true, true);
    openStory(world);
    world.click("Menu/Story/Mission1");
    world.frames(1);
    EXPECT_EQ(world.engine().sceneName(), "loadingmission1");
    world.open("firstmenu");
    EXPECT_TRUE(world.object("Menu/Screens/Story").isOn());
    EXPECT_FALSE(world.object("Menu/Screens/Home").isOn());
}

// A table cell shows one of its objects: a new player sees mission 1's button and mission 2's lock,
// never mission 1's lock behind its button.
TEST(MenuScreens, ACellShowsOnlyItsFirstDrawnObject) {
    TestWorld world(true, true);
    openStory(world);
    std::set<std::string> seen;
    for (const SeenItem& item : seenItems(*world.engine().scene(), false)) seen.insert(item.node->path());
    EXPECT_TRUE(seen.contains("Menu/Story/Mission1"));
    EXPECT_FALSE(seen.contains("Menu/Screens/Story/Locked/Mission1"));
    EXPECT_FALSE(seen.contains("Menu/Story/Mission2"));
    EXPECT_TRUE(seen.contains("Menu/Screens/Story/Locked/Mission2"));
}

}  // namespace
}  // namespace carsim
