/*
 * Checks how best star counts and part flags in the store decide which fit and remove buttons a
 * menu panel shows and which parts a car wears. The helpers build the menu as JSON and write the
 * keys; a test then opens the scene, runs a frame and reads which objects are on. A click closes
 * the loop: it changes a flag in the store, and the next frame shows the new flag on the panel and
 * the car. The keys have to be written before the frames run, because the panel's tick fails on a
 * missing one. The last test uses a driving scene, whose car reads the flags only at the start.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "catalogue/keys.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

using nlohmann::json;

std::string n(int mission) {
    return std::to_string(mission);
}

// Each name serves both as a field of the car component and as the name of a child object of the
// car. The parts test looks only at the names listed here, so a part left out would go unchecked.
const std::vector<std::string> kPartNames = {
    "rimmission1a",  "rimmission1b", "rimmission1c",    "rimmission1d", "rimmission0a", "rimmission0b",
    "rimmission0c",  "rimmission0d", "spoilermission2", "hoodmission3", "roofmission4", "nitromission5",
    "nitromission1", "neonmission6", "spoilermission7", "hoodmission8", "roofmission9", "nitromission10"};

// The main menu's parts panel and showroom car. `buttonsOn`: the buttons' authored state.
void addMenu(TestWorld& world, bool buttonsOn = false) {
    // Info has no "on" entry and so starts on, while Sporting starts off.
    json objects = {{{"name", "Info"}}, {{"name", "Sporting"}, {"on", false}}};
    json panel = {
        {"class", "missionsfullchecker"}, {"firstinfoofsporting", "Info"}, {"buttonofsporting", "Sporting"}};
    for (int mission = 1; mission <= 10; ++mission) {
        for (const auto& [suffix, action] : {std::pair{"b", ""}, std::pair{"bu", "undo"}}) {
            const std::string name = "missionfull" + n(mission) + suffix;
            // Ties a button to the panel's handler: mission 7 with suffix "bu" gives the object
            // missionfull7bu, bound to missionfullbutton7undo.
            const std::string binding = "Panel:missionsfullchecker.missionfullbutton" + n(mission) + action;
            objects.push_back({{"name", name}, {"on", buttonsOn}, {"button", {binding}}});
            // The panel's field has the same name as the button object it refers to.
            panel[name] = name;
        }
    }
    objects.push_back({{"name", "Panel"}, {"components", {panel}}});
    json car = {{"class", "rolucustominmenu"}};
    json parts = json::array();
    for (const std::string& part : kPartNames) {
        // Parts are authored off, so a part that is found on was switched on by the car component.
        parts.push_back({{"name", part}, {"on", false}});
        car[part] = "Car/" + part;
    }
    objects.push_back({{"name", "Car"}, {"children", parts}, {"components", {car}}});
    world.addScene("menu", json{{"objects", objects}}.dump());
}

// Best star counts by mission (the rest "0") and part flags by key (the rest "0").
void setKeys(TestWorld& world, const std::map<int, std::string>& bests,
             const std::map<int, std::string>& flags) {
    // Writes a value for all ten missions, so that no tick stops at a missing key. Missions count
    // from 1 and the key families from 0: a flag given as {2, "1"} goes to mastered[1].
    for (int i = 0; i < 10; ++i) {
        world.store().write(keys::bestStars[i], bests.contains(i + 1) ? bests.at(i + 1) : "0");
        world.store().write(keys::mastered[i], flags.contains(i + 1) ? flags.at(i + 1) : "0");
    }
}

bool on(TestWorld& world, const std::string& path) {
    return world.object(path).isOn();
}

// Sums up both buttons of mission `a` as text: "fit/-" means that only the fit button shows,
// "-/remove" only the remove button, and "-/-" neither.
std::string buttons(TestWorld& world, int a) {
    return std::string(on(world, "missionfull" + n(a) + "b") ? "fit" : "-") + "/" +
           (on(world, "missionfull" + n(a) + "bu") ? "remove" : "-");
}

struct SingleCase {
    std::string flag, best;
    std::optional<bool> fit, remove;  // none: the authored state stays
};

// These missions each have a flag of their own. Flag "1" shows remove whatever the best is; flag
// "0" shows nothing for best "0" and fit for best "100"; other combinations leave both buttons
// alone. The match is by text, not by value, so "100.0" and "0100" do not count as 100.
TEST(MissionsFullChecker, TheSingleRuleShowsFitOnlyForExactlyOneHundred) {
    const std::vector<SingleCase> cases = {
        {"1", "0", false, true},
        {"1", "37", false, true},
        {"1", "100", false, true},
        {"0", "0", false, false},
        {"0", "100", true, false},
        {"0", "99", std::nullopt, std::nullopt},
        {"0", "101", std::nullopt, std::nullopt},
        {"0", "100.0", std::nullopt, std::nullopt},
        {"0", "0100", std::nullopt, std::nullopt},
        {"2", "100", std::nullopt, std::nullopt},
        {"", "0", std::nullopt, std::nullopt},
    };
    // One world serves all cases: each pass adds the menu again under the same name, which has to
    // replace the one before, and opening it starts the components afresh.
    TestWorld world;
    // Both authored states are needed: with buttons that start off, a button left alone could not
    // be told from one switched off.
    for (bool authored : {false, true})
        for (int mission : {1, 3, 4, 6, 8, 9})
            for (const SingleCase& c : cases) {
                SCOPED_TRACE("mission " + n(mission) + " flag \"" + c.flag + "\" best \"" + c.best + "\"");
                addMenu(world, authored);
                setKeys(world, {{mission, c.best}}, {{mission, c.flag}});
                world.open("menu");
                world.frames(2);
                EXPECT_EQ(on(world, "missionfull" + n(mission) + "b"), c.fit.value_or(authored));
                EXPECT_EQ(on(world, "missionfull" + n(mission) + "bu"), c.remove.value_or(authored));
            }
}

// The flag belongs to the lower mission of the pair and speaks for both parts: "1" means that a's
// part is fitted, "2" that b's is, and "0" neither.
struct PairCase {
    std::string flag, bestA, bestB;
    std::array<std::optional<bool>, 4> shown;  // fit a, remove a, fit b, remove b; none: unchanged
};

// Missions 2 and 7 share the spoilers, 5 and 10 the nitros. With flag "2" and both bests "100", b
// can be removed and a is offered in its place. When the flag names a part whose own best is not
// "100", as in flag "1" with bests 0/100, no button changes.
TEST(MissionsFullChecker, ThePairRuleOffersTheOtherPartOfAPairWhenMastered) {
    constexpr std::nullopt_t keep = std::nullopt;
    const std::vector<PairCase> cases = {
        {"0", "0", "0", {false, false, false, false}},   {"0", "100", "100", {true, false, true, false}},
        {"0", "100", "0", {true, false, false, false}},  {"0", "0", "100", {false, false, true, false}},
        {"2", "0", "100", {keep, false, false, true}},   {"2", "100", "100", {true, false, false, true}},
        {"1", "100", "100", {false, true, true, false}}, {"1", "100", "0", {false, true, false, false}},
        {"1", "0", "100", {keep, keep, keep, keep}},     {"2", "100", "0", {keep, keep, keep, keep}},
        {"0", "99", "100", {keep, keep, keep, keep}},
    };
    TestWorld world;
    for (bool authored : {false, true})
        for (auto [a, b] : {std::pair{2, 7}, std::pair{5, 10}})
            for (const PairCase& c : cases) {
                SCOPED_TRACE("missions " + n(a) + "/" + n(b) + " flag " + c.flag + " bests " + c.bestA + "/" +
                             c.bestB);
                addMenu(world, authored);
                // Only the flag of `a` varies; the flag of `b` stays "0" in each case.
                setKeys(world, {{a, c.bestA}, {b, c.bestB}}, {{a, c.flag}});
                world.open("menu");
                world.frames(2);
                const std::array<std::string, 4> paths = {
                    "missionfull" + n(a) + "b", "missionfull" + n(a) + "bu", "missionfull" + n(b) + "b",
                    "missionfull" + n(b) + "bu"};
                for (size_t i = 0; i < 4; ++i)
                    EXPECT_EQ(on(world, paths[i]), c.shown[i].value_or(authored)) << paths[i];
            }
}

// One flag holds the choice between the two spoilers, so fitting one takes the other off without a
// separate removal.
TEST(MissionsFullChecker, FittingTheOtherSpoilerSwapsItOnTheShowroomCarNextFrame) {
    TestWorld world;
    addMenu(world);
    setKeys(world, {{2, "100"}, {7, "100"}}, {{2, "1"}});
    world.open("menu");
    world.frames(1);
    EXPECT_TRUE(on(world, "Car/spoilermission2"));
    EXPECT_EQ(buttons(world, 2), "-/remove");
    EXPECT_EQ(buttons(world, 7), "fit/-");

    // The handler writes "2" to mission 2's flag and leaves mission 7's own flag at "0".
    world.click("missionfull7b");
    world.frames(1);
    EXPECT_EQ(world.store().read("/missionfull2.txt"), "2");
    EXPECT_EQ(world.store().read("/missionfull7.txt"), "0");
    EXPECT_TRUE(on(world, "Car/spoilermission7"));
    EXPECT_FALSE(on(world, "Car/spoilermission2"));
    EXPECT_EQ(buttons(world, 2), "fit/-");
    EXPECT_EQ(buttons(world, 7), "-/remove");

    // Removing sets the shared flag back to "0", which shows neither spoiler; there is no plain
    // one to fall back on, as there is for the rims and the nitro.
    world.click("missionfull7bu");
    world.frames(1);
    EXPECT_EQ(world.store().read("/missionfull2.txt"), "0");
    EXPECT_FALSE(on(world, "Car/spoilermission7"));
    EXPECT_FALSE(on(world, "Car/spoilermission2"));
}

// Missions 5 and 10 share one flag: fitting a nitro writes its value there, and the other's flag
// and buttons stay off.
TEST(MissionsFullChecker, FittingEitherNitroOfAPairWritesItsValueToTheSharedFlag) {
    const struct {
        const char* what;
        int mission, other;
        std::string shared;  // /missionfull5.txt after the fit
    } cases[] = {
        {"mission 10's nitro", 10, 5, "2"},
        {"mission 5's nitro", 5, 10, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        addMenu(world);
        setKeys(world, {{c.mission, "100"}}, {});
        world.open("menu");
        world.frames(1);
        EXPECT_EQ(buttons(world, c.mission), "fit/-");
        world.click("missionfull" + n(c.mission) + "b");
        world.frames(1);
        EXPECT_EQ(world.store().read("/missionfull5.txt"), c.shared);
        EXPECT_EQ(world.store().read("/missionfull10.txt"), "0");
        EXPECT_EQ(buttons(world, c.mission), "-/remove");
        // The other mission's best is "0", so its part is not offered even though the flag is
        // shared.
        EXPECT_EQ(buttons(world, c.other), "-/-");
        EXPECT_TRUE(on(world, "Car/nitromission" + n(c.mission)));
        // nitromission1 is the plain nitro, which shows while the flag is "0"; it has to go off
        // once either earned nitro is fitted.
        EXPECT_FALSE(on(world, "Car/nitromission1"));
    }
}

// The panel looks at the bests for Info in each tick but for Sporting only when it starts. So a
// best that turns "100" while the menu is open hides Info on the next frame, and Sporting appears
// only after the menu is opened again.
TEST(MissionsFullChecker, TheInformationFollowsTheBestsButTheSportingButtonOnlyTheStart) {
    TestWorld world;
    addMenu(world);
    setKeys(world, {}, {});
    world.open("menu");
    world.frames(1);
    EXPECT_TRUE(on(world, "Info"));
    EXPECT_FALSE(on(world, "Sporting"));
    world.store().write("/starcollectionofmissionold8.txt", "100");
    world.frames(1);
    EXPECT_FALSE(on(world, "Info"));
    EXPECT_FALSE(on(world, "Sporting"));
    // Opening the scene again restarts the panel, while the store keeps the best written above.
    world.open("menu");
    world.frames(1);
    EXPECT_TRUE(on(world, "Sporting"));
}

// No keys are written at all, so the tick fails at the first best it reads. The buttons are
// authored on because a tick that got as far as applying "0" values would switch them off.
TEST(MissionsFullChecker, AMissingKeyLeavesThePanelAsAuthored) {
    TestWorld world;
    addMenu(world, true);
    world.open("menu");
    world.frames(2);
    EXPECT_TRUE(on(world, "missionfull1b"));
    EXPECT_TRUE(on(world, "Info"));
    EXPECT_TRUE(
        world.logged("missionsfullchecker.onTick failed: missing key /starcollectionofmissionold1.txt"));
}

// Which parts show for each flag value: rims, both spoilers, hoods, roofs, the three nitros, the neon.
TEST(CarParts, TheFlagsChooseTheParts) {
    struct PartsCase {
        const char* what;
        std::map<int, std::string> flags;
        // The complete set of parts expected on; it is compared as a whole, so a missing part
        // fails the case just as an extra one does.
        std::set<std::string> on;
    };
    // The spoilers and nitros go by the flags of missions 2 and 5 alone: "2" there shows the parts
    // of missions 7 and 10, while "1" in the flags of 7 and 10 themselves, in the last case, shows
    // nothing.
    const std::vector<PartsCase> cases = {
        {"no flags: the plain rims and nitro",
         {},
         {"rimmission0a", "rimmission0b", "rimmission0c", "rimmission0d", "nitromission1"}},
        {"every first part",
         {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}, {6, "1"}, {8, "1"}, {9, "1"}},
         {"rimmission1a", "rimmission1b", "rimmission1c", "rimmission1d", "spoilermission2", "hoodmission3",
          "roofmission4", "nitromission5", "neonmission6", "hoodmission8", "roofmission9"}},
        {"the second spoiler and nitro",
         {{2, "2"}, {5, "2"}},
         {"rimmission0a", "rimmission0b", "rimmission0c", "rimmission0d", "spoilermission7",
          "nitromission10"}},
        // Values that the rules do not list leave the authored state (all off here).
        {"values no rule lists", {{1, "2"}, {3, "2"}, {5, "3"}, {7, "1"}, {10, "1"}}, {}},
    };
    // A new world for each case keeps parts switched on by one case out of the next.
    for (const PartsCase& c : cases) {
        TestWorld world;
        addMenu(world);
        setKeys(world, {}, c.flags);
        world.open("menu");
        world.frames(1);
        std::set<std::string> shown;
        for (const std::string& part : kPartNames)
            if (on(world, "Car/" + part)) shown.insert(part);
        EXPECT_EQ(shown, c.on) << c.what;
    }
}

// Unlike the showroom car, which follows the flags while the menu is open, the car of a level
// keeps what it was given at the start. The hoods of missions 3 and 8 have separate flags, so both
// can be on together.
TEST(CarParts, ADrivingSceneFitsThePartsOnceAtTheStart) {
    TestWorld world;
    json car = {{"class", "rolucustom"}};
    json parts = json::array();
    for (const std::string& part : kPartNames) {
        parts.push_back({{"name", part}, {"on", false}});
        car[part] = "Car/" + part;
    }
    world.addScene("level",
                   json{{"objects", {{{"name", "Car"}, {"children", parts}, {"components", {car}}}}}}.dump());
    setKeys(world, {}, {{3, "1"}, {8, "1"}});
    world.open("level");
    world.frames(1);
    EXPECT_TRUE(on(world, "Car/hoodmission3"));
    EXPECT_TRUE(on(world, "Car/hoodmission8"));
    // Written after the start, so the two frames that follow must not take it up.
    world.store().write("/missionfull3.txt", "0");
    world.frames(2);
    EXPECT_TRUE(on(world, "Car/hoodmission3"));
}

}  // namespace
}  // namespace carsim
