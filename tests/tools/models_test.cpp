// `carsim models`: the checked-in models are what the tool makes of their descriptions, the cars'
// shapes differ as their kinds do, every scene draws a car model in a box of the model's own size,
// and a broken description is refused with its field.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/scratch_folder.h"
#include "tools/models/models.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(CARSIM_SOURCE_DIR) / "content";

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys are paths relative to the folder, so two trees in different places can be compared name
// by name.
std::map<std::string, std::string> modelFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".glb")
            files[fs::relative(entry.path(), folder).string()] = bytesOf(entry.path());
    return files;
}

// Compares both ways: each model made must be checked in with the same bytes, and each one checked
// in must still be made.
TEST(Models, EveryCheckedInModelIsWhatTheToolMakes) {
    const ScratchFolder out;
    std::ostringstream report;
    ASSERT_EQ(models::makeModels(kContent, out.path(), report), 0) << report.str();
    const auto made = modelFiles(out.path()), checkedIn = modelFiles(kContent / "models");
    // Guards the loop below, which would pass without a look if the tool made nothing. Fifteen
    // cars, each plain and special, account for the 30.
    EXPECT_GE(made.size(), 30u + 14u);
    for (const auto& [name, bytes] : made) {
        const auto found = checkedIn.find(name);
        // An ASSERT, because the next line reads through the iterator, which must not be the end.
        ASSERT_NE(found, checkedIn.end()) << name << " is not checked in: run carsim models";
        // Compared inside EXPECT_TRUE so that a failure prints the message and not two binary
        // files.
        EXPECT_TRUE(found->second == bytes) << name << " differs from what the tool makes: run carsim models";
    }
    for (const auto& [name, bytes] : checkedIn)
        EXPECT_TRUE(made.contains(name)) << name << " is made by nothing";
}

// A player tells the kinds apart by their outline: the SUV stands tallest, the supercar lowest, the
// small hatchbacks are the shortest, and no two cars share length and height.
TEST(Models, TheCarsOutlinesDifferAsTheirKindsDo) {
    const auto cars = models::readCars(kContent);
    ASSERT_EQ(cars.size(), 15u);
    std::map<std::string, Vec3> sizes;
    // In these sizes y is the height and z the length; the plain cars are compared, not the
    // special ones.
    for (const auto& car : cars) sizes[car.name] = models::carSize(car, false);
    for (const auto& [name, size] : sizes) {
        // The named car is let off its own strict comparison, which it could not pass. Indexing
        // the map with a name that is not there would add an empty size, so these three names must
        // stay among the cars.
        EXPECT_TRUE(name == "NISSAN" || size.y < sizes["NISSAN"].y) << name;
        EXPECT_TRUE(name == "MCLAREN" || size.y > sizes["MCLAREN"].y) << name;
        EXPECT_TRUE(name == "PRIDE111" || size.z > sizes["PRIDE111"].z) << name;
        // The test on the names skips a car against itself and takes each pair once. One
        // difference above 0.04 is enough: lengths 4.20 and 4.22 with heights 1.40 and 1.46 pass
        // on height.
        for (const auto& [other, otherSize] : sizes)
            EXPECT_TRUE(other >= name || std::abs(size.z - otherSize.z) > 0.04f ||
                        std::abs(size.y - otherSize.y) > 0.04f)
                << name << " and " << other << " have one outline";
    }
    // The special car may be taller than the plain one but not lower. The 0.01 lets equal heights
    // through, since EXPECT_GT is strict.
    for (const auto& car : cars)
        EXPECT_GT(models::carSize(car, true).y, sizes[car.name].y - 0.01f) << "its wing";
}

// A model fills its box, so a box of another shape would stretch the car.
TEST(Models, EveryCarModelInTheScenesFillsABoxOfItsOwnSize) {
    // Each car goes in twice, plain and special, under the model file name that the scenes use.
    std::map<std::string, Vec3> sizes;
    for (const auto& car : models::readCars(kContent))
        for (bool special : {false, true})
            sizes[models::carModelFile(car, special)] = models::carSize(car, special);
    // Models that are not cars are passed over in silence, so this count shows that the walk
    // really met cars.
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(kContent / "scenes")) {
        const auto scene = nlohmann::json::parse(bytesOf(entry.path()));
        // A std::function, so that the lambda can call itself by name on nested objects. An object
        // whose visual and solid both use a car model is checked and counted twice.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
            for (const char* key : {"visual", "solid"})
                if (object.contains(key) && object[key].contains("model") &&
                    sizes.contains(object[key]["model"])) {
                    const Vec3 want = sizes[object[key]["model"]];
                    const auto& size = object[key]["size"];
                    // Allows for rounding in the scene's numbers: for a width of 1.700, 1.701
                    // passes and 1.703 does not.
                    EXPECT_NEAR(size[0].get<float>(), want.x, 0.002f)
                        << entry.path().filename() << " " << object["name"];
                    EXPECT_NEAR(size[1].get<float>(), want.y, 0.002f)
                        << entry.path().filename() << " " << object["name"];
                    EXPECT_NEAR(size[2].get<float>(), want.z, 0.002f)
                        << entry.path().filename() << " " << object["name"];
                    ++checked;
                }
            // The scene lists its objects under "objects", and they list theirs under "children".
            // The key is tested first because indexing a const json with a missing key is
            // undefined.
            for (const auto& list : {"objects", "children"})
                if (object.contains(list))
                    for (const auto& child : object[list]) walk(child);
        };
        walk(scene);
    }
    EXPECT_GT(checked, 300 * 10);  // every level's thirty models in ten paints, and the showroom's
}

TEST(Models, ABrokenDescriptionIsRefusedWithItsField) {
    // The last two rows break more than one rule; the test asks only that the fault named here is
    // in the report.
    const struct {
        const char* car;
        const char* message;
    } cases[] = {
        {R"({"name": "A", "width": 1.7, "wheel": [0.3, 2.6], "body": [[-2, 0.3, 0.8], [0, 0.3, 0.9]], "cabin": [-1, -0.5, 0.5, 1, 1.4, 0.8]})",
         "cars[0].body: needs three sections or more"},
        {R"({"name": "A", "width": 1.7, "wheel": [0.3, 2.6], "body": [[-2, 0.3, 0.8], [1, 0.3, 0.9], [0, 0.3, 0.8]], "cabin": [-1, -0.5, 0.5, 1, 1.4, 0.8]})",
         "cars[0].body[2]: sections run from the rear to the front"},
        {R"({"name": "A", "width": 1.7, "wheel": [0.3, 2.6], "body": [[-2, 0.3, 0.8], [0, 0.3, 0.9], [2, 0.3, 0.8]], "cabin": [-1, 0.5, -0.5, 1, 1.4, 0.8]})",
         "cars[0].cabin: runs from the rear window's foot to the windscreen's, inside the body"},
        {R"({"name": "A", "width": "wide"})", "cars[0].wheel: missing"},
        {R"({"name": "A", "colour": 1})", "cars[0].colour: unknown key"},
    };
    for (const auto& c : cases) {
        const ScratchFolder content;
        fs::create_directories(fs::path(content.path()) / "models");
        // The car is wrapped as the only entry of the list, so each message speaks of cars[0].
        std::ofstream(fs::path(content.path()) / "models" / "cars.json") << R"({"cars": [)" << c.car << "]}";
        std::ostringstream report;
        EXPECT_EQ(models::makeModels(content.path(), fs::path(content.path()) / "out", report), 1);
        EXPECT_NE(report.str().find(std::string("cars.json: ") + c.message), std::string::npos)
            << report.str();
        // The folder was never there before the call, so its absence shows that the refusal came
        // before any output.
        EXPECT_FALSE(fs::exists(fs::path(content.path()) / "out")) << "nothing is written";
    }
}

}  // namespace
}  // namespace carsim
