#pragma once
// A small level for the course tool's tests: a scene with the logic a scene author writes (a car, a
// clock, a goal, water) and a description that lays a road with a bend, a bridge over a lake and
// five stars into it, in a scratch content folder.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/scratch_folder.h"

namespace carsim {

class CourseFixture {
public:
    CourseFixture() {
        std::filesystem::create_directories(content() / "courses");
        std::filesystem::create_directories(content() / "scenes");
        std::ofstream(content() / "scenes" / "demo.json") << kScene;
        writeDescription(description());
    }

    std::filesystem::path content() const { return std::filesystem::path(folder_.path()) / "content"; }
    std::filesystem::path out() const { return std::filesystem::path(folder_.path()) / "out"; }

    static nlohmann::ordered_json description() { return nlohmann::ordered_json::parse(kDescription); }
    void writeDescription(const nlohmann::ordered_json& text) const {
        std::ofstream(content() / "courses" / "demo.json") << text.dump(2);
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static constexpr const char* kScene = R"({"objects": [
        {"name": "Car", "tag": "Player", "body": {"size": [2, 1.5, 4]}},
        {"name": "Clock", "label": "00:00"},
        {"name": "Logic", "components": [
            {"class": "timermission3", "TimeLeft": 1, "TimerTxt": "Clock"},
            {"class": "collectingstarnumbering"}]},
        {"name": "Goal", "label": "kept", "components": [{"class": "missionwin3"}]},
        {"name": "Water", "components": [{"class": "triggerab3"}]}]})";

    // 40 m north, a quarter turn to the east, a 30 m bridge over a lake, 30 m more: 131.4 m.
    static constexpr const char* kDescription = R"({"courses": [{
        "road": [{"straight": 40}, {"turn": 90, "radius": 20}, {"straight": 30, "bridge": true}, {"straight": 30}],
        "lakes": [{"at": 86.4, "length": 20, "across": 40}],
        "sea": "Water",
        "stars": {"count": 5, "from": 10, "to": 120, "class": "rotationofstar2", "counter": "Logic", "sound": "Clock"},
        "place": [{"object": "Car", "at": 4, "height": 0.75, "car": {}},
                  {"object": "Goal", "at": "end", "height": 2, "trigger": [10, 5, 10]}],
        "drive": {"from": 8, "goal": "Goal"},
        "clock": {"object": "Logic", "class": "timermission3", "time": 42}}]})";

    ScratchFolder folder_;
};

}  // namespace carsim
