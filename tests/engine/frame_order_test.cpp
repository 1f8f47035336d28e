#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

TEST(FrameOrder, CreateAtLoadThenBeginThenTickInSceneOrder) {
    TestWorld world;
    world.addScene("order", R"({"objects": [
        {"name": "A", "components": [{"class": "Probe", "Name": "a", "Ticks": true}],
         "children": [{"name": "B", "components": [{"class": "Probe", "Name": "b", "Ticks": true}]}]},
        {"name": "C", "on": false, "components": [{"class": "Probe", "Name": "c"}]}]})");
    world.open("order");
    world.frames(2);
    const std::vector<std::string> expected{"a.onCreate", "b.onCreate", "a.onBegin",  "b.onBegin",
                                            "a.onTick 1", "b.onTick 1", "a.onTick 2", "b.onTick 2"};
    EXPECT_EQ(std::vector<std::string>(world.log().begin(), world.log().end()), expected);
}

}  // namespace
}  // namespace carsim
