/*
 * Checks which car objects stay on for a stored car key, how select actions change that key and
 * display, and when a default key is created. The showroom scene is built as JSON text from the
 * selector's own table row, so its objects and fields agree with what that selector knows. A test
 * stores a key, opens the scene, runs frames and compares the set of names still on. Whether the
 * key is written before or after opening matters, because a driving scene settles its car at its
 * start while a showroom keeps following the key.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue/keys.h"
#include "garage/car_selector.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// A showroom whose selector of class `className` holds every object its row knows, each an object
// of the same name under "Cars", all on as authored; a button per select action under "Buttons".
std::string showroom(const SelectorRow& row) {
    std::string objects, fields, buttons;
    // Keeps the object and the field that refers to it in step. For "P206" it appends {"name":
    // "P206"}, to the objects and , "P206": "Cars/P206" to the fields. The field's comma comes
    // first because it follows the class entry.
    auto add = [&](std::string_view name) {
        objects += R"({"name": ")" + std::string(name) + R"("},)";
        fields += R"(, ")" + std::string(name) + R"(": "Cars/)" + std::string(name) + R"(")";
    };
    // A row knows the first `cars` entries of the shared table, so a shorter row simply stops
    // earlier and later cars get neither object nor field.
    for (size_t i = 0; i < row.cars; ++i) {
        add(kCars[i].carObject);
        if (row.infos) add(kCars[i].infoObject);
        if (row.specials) add(kCars[i].specialObject);
        if (row.selects)
            buttons += R"({"name": ")" + std::string(kCars[i].plainSelect) + R"(", "button": ["Logic:)" +
                       std::string(row.className) + "." + std::string(kCars[i].plainSelect) + R"("]},)";
    }
    // JSON allows no comma after the last element. The row needs at least one car here, since
    // pop_back on an empty string is undefined; buttons can be empty for a row without selects and
    // so is tested first.
    objects.pop_back();
    if (!buttons.empty()) buttons.pop_back();
    return R"({"objects": [{"name": "Cars", "children": [)" + objects + R"(]},
        {"name": "Buttons", "children": [)" +
           buttons + R"(]},
        {"name": "Logic", "components": [{"class": ")" +
           std::string(row.className) + R"(")" + fields + "}]}]}";
}

const SelectorRow& rowOf(std::string_view className) {
    for (const SelectorRow& row : kSelectorRows)
        if (row.className == className) return row;
    // A misspelt class name ends the test with an exception instead of testing some other
    // selector's row.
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
    // Keys match by exact text, including case and a trailing newline. Key and object name may
    // differ: NGTR shows NISSANGTR, and pridespecial shows PRIDEspecial while the object's own
    // name is refused.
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
        // A fresh world for each case keeps a stored key or a switched-off car from reaching the
        // next one.
        TestWorld world;
        world.addScene("showroom", showroom(rowOf(c.selector)));
        world.store().write(keys::selectedCar, c.key);
        world.open("showroom");
        world.frames(2);
        // For this class Updater is called explicitly, and the call needs one more frame to run
        // in.
        if (std::string_view(c.selector) == "CARSELECTOR") {
            world.call("Logic", c.selector, "Updater");
            world.frames(1);
        }
        EXPECT_EQ(shown(world), c.shows.empty() ? everyObject(world) : c.shows);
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
