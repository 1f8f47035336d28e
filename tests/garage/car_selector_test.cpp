#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/keys.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// The names as the scene files and the saved data spell them, written out here and not taken from the
// game's catalogue, so that a renamed object, action or key fails: car object, its information object,
// plain key and select action, special key and select action, special object.
struct Car {
    const char *car, *info, *key, *select, *specialKey, *specialSelect, *special;
};
const Car kExpected[] = {
    {"PRIDE", "INFOPRIDE", "PRIDE", "SELECTPRIDE", "pridespecial", "SELECTspecialPRIDE", "PRIDEspecial"},
    {"P206", "INFOP206", "P206", "SELECTP206", "P206special", "SELECTP206special", "P206special"},
    {"PARS", "INFOPARS", "PARS", "SELECTPARS", "PARSspecial", "SELECTPARSspecial", "PARSspecial"},
    {"P405", "INFOP405", "P405", "SELECTP405", "P405special", "SELECTP405special", "P405special"},
    {"SAMAND", "INFOSAMAND", "SAMAND", "SELECTSAMAND", "SAMANDspecial", "SELECTSAMANDspecial",
     "SAMANDspecial"},
    {"SAMANDLX", "INFOSAMANDLX", "SAMANDLX", "SELECTSAMANDLX", "SAMANDLXspecial", "SELECTSAMANDLXspecial",
     "SAMANDLXspecial"},
    {"L90", "INFOL90", "L90", "SELECTL90", "L90special", "SELECTL90special", "L90special"},
    {"SANDRO", "INFOSANDRO", "SANDRO", "SELECTSANDRO", "SANDROspecial", "SELECTSANDROspecial",
     "SANDROspecial"},
    {"NISSAN", "INFONISSAN", "NISSAN", "SELECTNISSAN", "NISSANspecial", "SELECTNISSANspecial",
     "NISSANspecial"},
    {"PRIDE111", "INFOPRIDE111", "PRIDE111", "SELECTPRIDE111", "PRIDE111special", "SELECTPRIDE111special",
     "PRIDE111special"},
    {"NISSANGTR", "INFONISSANGTR", "NGTR", "SELECTNISSANGTR", "NISSANGTRspecial", "SELECTNISSANGTRspecial",
     "NISSANGTRspecial"},
    {"BENTLLI", "INFOBENTLLI", "BENTLLI", "SELECTBENTLLI", "BENTLLIspecial", "SELECTBENTLLIspecial",
     "BENTLLIspecial"},
    {"POURSHE", "INFOPOURSHE", "POURSHE", "SELECTPOURSHE", "POURSHEspecial", "SELECTPOURSHEspecial",
     "POURSHEspecial"},
    {"LEXUS", "INFOLEXUS", "LEXUS", "SELECTLEXUS", "LEXUSspecial", "SELECTLEXUSspecial", "LEXUSspecial"},
    {"MCLAREN", "INFOMCLAREN", "MCLAREN", "SELECTMCLAREN", "MCLARENspecial", "SELECTMCLARENspecial",
     "MCLARENspecial"},
};

// What each selector class holds: how many cars (the first of the list above), their special variants,
// their information objects, a select button per key it knows, and when it shows the stored key.
enum class Shows { everyFrame, atStart, onUpdater };
struct Selector {
    std::string_view className;
    size_t cars;
    bool specials, infos, selects;
    Shows shows;
};
const Selector kSelectors[] = {
    {"CARSELECTORNewversion", 15, true, true, true, Shows::everyFrame},
    {"CARSELECTORingameNewversion", 15, true, true, true, Shows::atStart},
    {"CARSELECTOR", 10, false, true, true, Shows::onUpdater},
    {"firstpanelexclusive", 10, false, false, false, Shows::everyFrame},
};

// A showroom whose selector holds every object it is expected to hold, each an object of the same name
// under "Cars", all on as authored; a button per expected select action under "Buttons".
std::string showroom(const Selector& row) {
    std::string objects, fields, buttons;
    auto add = [&](std::string_view name) {
        objects += R"({"name": ")" + std::string(name) + R"("},)";
        fields += R"(, ")" + std::string(name) + R"(": "Cars/)" + std::string(name) + R"(")";
    };
    for (size_t i = 0; i < row.cars; ++i) {
        add(kExpected[i].car);
        if (row.infos) add(kExpected[i].info);
        if (row.specials) add(kExpected[i].special);
        if (row.selects)
            buttons += R"({"name": ")" + std::string(kExpected[i].select) + R"(", "button": ["Logic:)" +
                       std::string(row.className) + "." + kExpected[i].select + R"("]},)";
    }
    objects.pop_back();
    if (!buttons.empty()) buttons.pop_back();
    return R"({"objects": [{"name": "Cars", "children": [)" + objects + R"(]},
        {"name": "Buttons", "children": [)" +
           buttons + R"(]},
        {"name": "Logic", "components": [{"class": ")" +
           std::string(row.className) + R"(")" + fields + "}]}]}";
}

const Selector& rowOf(std::string_view className) {
    for (const Selector& row : kSelectors)
        if (row.className == className) return row;
    throw std::runtime_error("no selector " + std::string(className));
}

// The objects under "Cars" that are on.
std::set<std::string> shown(TestWorld& world) {
    // As a set, the result compares equal whatever order the children come in.
    std::set<std::string> on;
    for (const auto& car : world.object("Cars").children())
        if (car->isOn()) on.insert(std::string(car->name()));
    return on;
}

// What shown() returns while nothing has been switched off, as the showroom's cars start on.
std::set<std::string> everyObject(TestWorld& world) {
    std::set<std::string> all;
    for (const auto& car : world.object("Cars").children()) all.insert(std::string(car->name()));
    return all;
}

// Since an empty set stands for "nothing changes", a case cannot express that every car goes off.
struct KeyCase {
    const char* selector;
    const char* key;
    std::set<std::string> shows;  // empty: nothing changes
};

TEST(CarSelector, ShowsExactlyTheCarOfItsKeyAndLeavesEveryOtherValueAlone) {
    const KeyCase cases[] = {
        {"CARSELECTORNewversion", "NGTR", {"NISSANGTR", "INFONISSANGTR"}},
        {"CARSELECTORNewversion", "NISSANGTR", {}},  // the field name is no key
        {"CARSELECTORNewversion", "pridespecial", {"PRIDEspecial"}},
        {"CARSELECTORNewversion", "PRIDEspecial", {}},
        {"CARSELECTORNewversion", "PRIDE\n", {}},
        {"CARSELECTORNewversion", "pride", {}},
        {"CARSELECTORNewversion", "MCLARENspecial", {"MCLARENspecial"}},
        {"CARSELECTORingameNewversion", "LEXUS", {"LEXUS", "INFOLEXUS"}},
        {"CARSELECTOR", "LEXUS", {}},  // the older selectors know ten cars
        {"CARSELECTOR", "P206special", {}},
        {"CARSELECTOR", "PRIDE111", {"PRIDE111", "INFOPRIDE111"}},
        {"firstpanelexclusive", "LEXUS", {}},
        {"firstpanelexclusive", "SANDRO", {"SANDRO"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.selector) + " with " + c.key);
        TestWorld world;
        world.addScene("showroom", showroom(rowOf(c.selector)));
        world.store().write(keys::selectedCar, c.key);
        world.open("showroom");
        world.frames(2);
        if (rowOf(c.selector).shows == Shows::onUpdater) {
            world.call("Logic", c.selector, "Updater");
            world.frames(1);
        }
        EXPECT_EQ(shown(world), c.shows.empty() ? everyObject(world) : c.shows);
    }
}

// Every select action of every selector that offers them stores its car's key, and a selector that
// follows the key then shows that car's objects alone; a scene that names an object or an action the
// selector lacks fails to load.
TEST(CarSelector, EverySelectActionStoresItsKeyAndShowsItsCar) {
    for (const Selector& selector : kSelectors) {
        if (!selector.selects) continue;
        TestWorld world;
        world.addScene("showroom", showroom(selector));
        world.open("showroom");
        for (size_t i = 0; i < selector.cars; ++i) {
            const Car& car = kExpected[i];
            struct Pick {
                const char *action, *key;
                std::set<std::string> shows;
            };
            std::vector<Pick> picks = {{car.select, car.key, {car.car, car.info}}};
            if (selector.specials) picks.push_back({car.specialSelect, car.specialKey, {car.special}});
            for (const Pick& pick : picks) {
                SCOPED_TRACE(std::string(selector.className) + "." + pick.action);
                world.call("Logic", selector.className, pick.action);
                world.frames(1);
                if (selector.shows == Shows::onUpdater) {
                    world.call("Logic", selector.className, "Updater");
                    world.frames(1);
                }
                EXPECT_EQ(world.store().read(keys::selectedCar), pick.key);
                if (selector.shows != Shows::atStart) {
                    EXPECT_EQ(shown(world), pick.shows);
                }
            }
        }
    }
}

TEST(CarSelector, TheShowroomFollowsASelectOnTheNextFrame) {
    TestWorld world;
    world.addScene("showroom", showroom(rowOf("CARSELECTORNewversion")));
    world.store().write(keys::selectedCar, "P206");
    world.open("showroom");
    world.frames(1);
    EXPECT_EQ(shown(world), (std::set<std::string>{"P206", "INFOP206"}));
    world.call("Logic", "CARSELECTORNewversion", "SELECTMCLAREN");
    world.frames(1);  // the select runs in the input step, before this frame's tick
    EXPECT_EQ(world.store().read(keys::selectedCar), "MCLAREN");
    EXPECT_EQ(shown(world), (std::set<std::string>{"MCLAREN", "INFOMCLAREN"}));
    // The action's name, the key it writes and the object it shows are spelt three different ways,
    // so none can be derived from another.
    world.call("Logic", "CARSELECTORNewversion", "SELECTspecialPRIDE");
    world.frames(1);
    EXPECT_EQ(world.store().read(keys::selectedCar), "pridespecial");
    EXPECT_EQ(shown(world), (std::set<std::string>{"PRIDEspecial"}));
}

TEST(CarSelector, ADrivingSceneShowsTheStoredCarFromItsStartAndIgnoresLaterSelects) {
    TestWorld world;
    world.addScene("level", showroom(rowOf("CARSELECTORingameNewversion")));
    world.store().write(keys::selectedCar, "BENTLLI");
    world.open("level");
    // No frame has run yet, so the car must have been chosen while the scene opened.
    EXPECT_EQ(shown(world), (std::set<std::string>{"BENTLLI", "INFOBENTLLI"}));
    world.call("Logic", "CARSELECTORingameNewversion", "SELECTNISSANGTRspecial");
    world.frames(3);
    EXPECT_EQ(world.store().read(keys::selectedCar), "NISSANGTRspecial");
    EXPECT_EQ(shown(world), (std::set<std::string>{"BENTLLI", "INFOBENTLLI"}));
}

TEST(CarSelector, WithoutAKeyADrivingSceneKeepsItsAuthoredCarsForGood) {
    TestWorld world;
    world.addScene("level", showroom(rowOf("CARSELECTORingameNewversion")));
    world.open("level");
    // Written after opening, so the key comes too late for the choice made at the start.
    world.store().write(keys::selectedCar, "PRIDE");
    world.frames(3);
    EXPECT_EQ(shown(world), everyObject(world));
}

TEST(FirstPanelDisplay, ClearsTheAudioPauseEveryFrameEvenWithoutAKey) {
    TestWorld world;
    world.addScene("menu", showroom(rowOf("firstpanelexclusive")));
    world.open("menu");
    // Set after opening, so only work done in the following frame can lift the pause.
    world.engine().setAudioPaused(true);
    world.frames(1);
    EXPECT_FALSE(world.engine().audioPaused());
}

TEST(DefaultCar, CreatesTheFirstCarOnlyWhenTheKeyIsMissing) {
    TestWorld world;
    world.addScene("menu",
                   R"({"objects": [{"name": "Logic", "components": [{"class": "defaultcarchecker"}]}]})");
    world.open("menu");
    world.frames(1);
    EXPECT_EQ(world.store().read(keys::selectedCar), "PRIDE");
    // An unknown key still counts as present: the checker looks for a missing key and does not
    // judge its value.
    world.store().write(keys::selectedCar, "junk");
    world.frames(2);
    EXPECT_EQ(world.store().read(keys::selectedCar), "junk");
}

}  // namespace
}  // namespace carsim
