/*
 * Checks which painted bodies a picker leaves on for a stored colour code, and which pickers react
 * when the code changes later. A small scene holds ten numbered colours plus the white extras, all
 * on, so a refused code shows up as everything still on. The code is stored before opening when
 * the start is under test, and changed through a picker's action when the reaction is.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/keys.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// One picker of `className` over ten painted bodies and `extras` white extras, all on as authored.
std::string paintShop(const std::string& className, int extras) {
    std::string objects, fields;
    auto add = [&](const std::string& name) {
        objects += R"({"name": ")" + name + R"("},)";
        fields += R"(, ")" + name + R"(": "Paint/)" + name + R"(")";
    };
    for (int i = 1; i <= 10; ++i) add("color" + std::to_string(i));
    // A lone extra carries no number: one gives color1ezafe, while six give color1ezafe1 to
    // color1ezafe6.
    for (int i = 1; i <= extras; ++i) add(extras == 1 ? "color1ezafe" : "color1ezafe" + std::to_string(i));
    objects.pop_back();
    return R"({"objects": [{"name": "Paint", "children": [)" + objects +
           R"(]}, {"name": "Logic", "components": [{"class": ")" + className + R"(")" + fields + "}]}]}";
}

// Joins the names in child order with a space after each, so an expected text also ends in a
// space, as in "color2 ".
std::string shown(TestWorld& world) {
    std::string on;
    for (const auto& body : world.object("Paint").children())
        if (body->isOn()) on += std::string(body->name()) + " ";
    return on;
}

TEST(PaintPicker, ShowsThePaintOfItsCodeWithTheWhiteExtrasOnlyForWhite) {
    // Codes are compared as whole text: "10" is not taken for "1", and "05" or "3 " is not read as
    // a number. Code "1" is white and is the one that keeps the extras.
    const struct {
        const char* picker;
        int extras;
        const char* code;
        const char* shows;
    } cases[] = {
        {"carcolorpickermclarenINmenu", 6, "1",
         "color1 color1ezafe1 color1ezafe2 color1ezafe3 color1ezafe4 color1ezafe5 color1ezafe6 "},
        {"carcolorpickermclarenINmenu", 6, "2", "color2 "},
        {"carcolorpickerlexusINmenu", 1, "1", "color1 color1ezafe "},
        {"carcolorpickerinmenu", 0, "10", "color10 "},
        {"carcolorpickerinmenu", 0, "5", "color5 "},
        // No code: the authored paint stays.
        {"carcolorpickerinmenu", 0, "0",
         "color1 color2 color3 color4 color5 color6 color7 color8 color9 color10 "},
        {"carcolorpickerlexusINmenu", 1, "05",
         "color1 color2 color3 color4 color5 color6 color7 color8 color9 color10 color1ezafe "},
        {"carcolorpickerinmenu", 0, "3 ",
         "color1 color2 color3 color4 color5 color6 color7 color8 color9 color10 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picker) + " with \"" + c.code + "\"");
        TestWorld world;
        world.addScene("shop", paintShop(c.picker, c.extras));
        world.store().write(keys::paintColour, c.code);
        world.open("shop");
        world.frames(1);
        EXPECT_EQ(shown(world), c.shows);
        // The code is logged even when it selects no paint, as with "05".
        EXPECT_TRUE(world.logged(c.code));
    }
}

TEST(PaintPicker, TheShowroomFollowsAColourOnTheNextFrameAndADrivingSceneDoesNot) {
    for (const char* picker : {"carcolorpickerinmenu", "carcolorpicker", "carcolorpickermclaren"}) {
        SCOPED_TRACE(picker);
        // Decides the expected end state: the picker ending in "inmenu" moves on to the new
        // colour, the other two stay at color7.
        const bool showroom = std::string_view(picker).ends_with("inmenu");
        TestWorld world;
        // The mclaren picker gets its six extras here too, and code 7 must turn them all off along
        // with the other colours.
        world.addScene("shop", paintShop(picker, std::string_view(picker).ends_with("mclaren") ? 6 : 0));
        world.store().write(keys::paintColour, "7");
        world.open("shop");
        world.frames(1);
        EXPECT_EQ(shown(world), "color7 ");
        // The action abi stores code 10, which both kinds of picker must do even if the display
        // stays put.
        world.call("Logic", picker, "abi");
        world.frames(1);
        EXPECT_EQ(world.store().read(keys::paintColour), "10");
        EXPECT_EQ(shown(world), showroom ? "color10 " : "color7 ");
    }
}

TEST(PaintPicker, ReadingTheCodeLogsItOnlyInThePlainPickers) {
    // The first entry is spelt as a std::pair to give the list its element type; the second can
    // then use plain braces.
    for (const auto& [picker, logs] : {std::pair{"carcolorpicker", true}, {"carcolorpickerlexus", false}}) {
        TestWorld world;
        world.addScene("shop", paintShop(picker, logs ? 0 : 1));
        world.open("shop");
        world.frames(1);  // no key yet: applying the code fails and logs nothing
        // The key appears only after the first frame, so a logged "4" cannot stem from that
        // frame's failed attempt.
        world.store().write(keys::paintColour, "4");
        world.call("Logic", picker, "readStufFromFile");
        world.frames(1);
        EXPECT_EQ(world.logged("4"), logs) << picker;
    }
}

}  // namespace
}  // namespace carsim
