// Course descriptions, laid into mission 1's scene: the reader takes a description or refuses it with a
// DescriptionError that names the file and the field, and so does the laying; any other way out (a
// crash, undefined behaviour such as a float turned into an integer it does not fit, another
// exception) is a finding.
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/courses/description.h"
#include "tools/courses/lay.h"

namespace {

// Mission 1's scene, which its own description lays whole: a mutated description finds its objects.
const nlohmann::ordered_json& scene() {
    static const nlohmann::ordered_json mission1 = [] {
        std::ifstream in(CARSIM_SOURCE_DIR "/content/scenes/mission1.json", std::ios::binary);
        return nlohmann::ordered_json::parse(in);
    }();
    return mission1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const carsim::courses::SceneCourses courses =
            carsim::courses::parseDescription(text, "fuzz.json", "fuzz");
        carsim::courses::layCourses(courses, scene(), "fuzz.json", {});  // the garage as plain boxes
    } catch (const carsim::courses::DescriptionError&) {
        // A refusal is the reader's, or the laying's, answer to a bad description.
    }
    return 0;
}
