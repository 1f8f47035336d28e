#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

std::vector<std::string> lines(const LogLines& log) {
    return {log.begin(), log.end()};
}

struct FailureCase {
    const char* fields;  // of the Failer
    bool diskFull;
    const char* reason;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.reason;
}

class HandlerFailureRule : public ::testing::TestWithParam<FailureCase> {};

// The handler stops at the failing statement, one line names class, handler and reason, the next
// handler runs; onBegin is not repeated, onTick tries again every frame.
TEST_P(HandlerFailureRule, StopsTheHandlerLogsItAndTheFrameGoesOn) {
    const FailureCase& c = GetParam();
    TestWorld world;
    world.addScene("failing", std::string(R"({"objects": [{"name": "Logic", "components": [
        {"class": "Failer", )") + c.fields +
                                  R"(},
        {"class": "Probe", "Name": "next", "Ticks": true}]}]})");
    world.open("failing");
    world.disk().setFull(c.diskFull);
    world.frames(2);
    const std::string failed = std::string(" failed: ") + c.reason;
    const std::vector<std::string> expected{"next.onCreate", "before failure", "Failer.onBegin" + failed,
                                            "next.onBegin",  "before failure", "Failer.onTick" + failed,
                                            "next.onTick 1", "before failure", "Failer.onTick" + failed,
                                            "next.onTick 2"};
    EXPECT_EQ(lines(world.log()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, HandlerFailureRule,
    ::testing::Values(FailureCase{R"("Kind": "unassigned")", false, "unassigned Missing"},
                      FailureCase{R"("Kind": "missing key", "Key": "/nothere.txt")", false,
                                  "missing key /nothere.txt"},
                      FailureCase{R"("Kind": "not a number", "Text": "12a")", false, "not a number \"12a\""},
                      FailureCase{R"("Kind": "write failed", "Key": "/k.txt", "Text": "1")", true,
                                  "write failed /k.txt: write: No space left on device"}));

// An onCreate that fails is not repeated, not even when its object is turned off and on again.
TEST(HandlerFailure, OnCreateFailsOnceAndIsNotRepeated) {
    TestWorld world;
    world.addScene("failing", R"({"objects": [{"name": "Logic", "components": [
        {"class": "Failer", "InCreate": true, "Kind": "missing key", "Key": "/a.txt"}]}]})");
    world.open("failing");
    world.object("Logic").setOn(false);
    world.object("Logic").setOn(true);
    EXPECT_EQ(lines(world.log()),
              (std::vector<std::string>{"before failure", "Failer.onCreate failed: missing key /a.txt"}));
}

// An onCreate that turning an object on starts fails alone: the handler that turned it on goes on.
TEST(HandlerFailure, AHandlerRunInsideAnotherFailsAlone) {
    TestWorld world;
    world.addScene("nested", R"({"objects": [
        {"name": "Logic", "components": [{"class": "Actor", "Target": "Inner", "At": "onCreate", "Do": "turnOn"}]},
        {"name": "Inner", "on": false, "components": [{"class": "Failer", "InCreate": true},
                                                     {"class": "Probe", "Name": "inner"}]}]})");
    world.open("nested");
    const std::vector<std::string> expected{"before failure", "Failer.onCreate failed: unassigned Missing",
                                            "inner.onCreate", "Actor.onCreate did turnOn"};
    EXPECT_EQ(lines(world.log()), expected);
}

// An action is a handler too: its failure is named after it.
TEST(HandlerFailure, AnActionFailureNamesTheAction) {
    TestWorld world;
    world.addScene("action", R"({"objects": [
        {"name": "Logic", "on": false, "components": [{"class": "Failer", "Kind": "not a number", "Text": ""}]}]})");
    world.open("action");
    world.call("Logic", "Failer", "fail");  // a call reaches a component whose object is off
    world.frames(1);
    EXPECT_EQ(lines(world.log()),
              (std::vector<std::string>{"before failure", "Failer.fail failed: not a number \"\""}));
}

}  // namespace
}  // namespace carsim
