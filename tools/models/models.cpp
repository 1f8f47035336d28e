/*
 * Turns the car descriptions into model files and writes the props beside them. makeModels first
 * has readCars check the whole JSON file through Reader, which throws CarsError at the first
 * fault, so a bad description stops the run before a file is touched. After that each car is
 * written twice, plain and special, followed by the props. A file that fails to write doesn't stop
 * the others but turns the result to 1.
 */
#include "tools/models/models.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/models/props.h"

namespace carsim::models {
namespace {

using Json = nlohmann::json;

// Checks JSON values and converts them. It holds the file's name for its messages, while callers
// pass down the path of the field, such as cars[0].body[2].
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Never returns, so the checks that call it need no else: the code after them can rely on the
    // value being good.
    [[noreturn]] void fail(const std::string& field, const std::string& reason) const {
        throw CarsError(file_ + ": " + field + ": " + reason);
    }
    // Whole numbers pass as well as fractions.
    float number(const Json& value, const std::string& field) const {
        if (!value.is_number()) fail(field, "must be a number");
        return value.get<float>();
    }
    // Both limits are included. With 3 and 4 the message reads "must be an array of 3 to 4
    // numbers", and with 6 and 6 just "6 numbers". A wrong element is reported under the array's
    // name, without its index.
    std::vector<float> numbers(const Json& value, const std::string& field, size_t least, size_t most) const {
        if (!value.is_array() || value.size() < least || value.size() > most)
            fail(field, "must be an array of " + std::to_string(least) +
                            (least == most ? "" : " to " + std::to_string(most)) + " numbers");
        std::vector<float> out;
        for (const Json& v : value) out.push_back(number(v, field));
        return out;
    }

    CarDescription car(const Json& entry, const std::string& at) const {
        static const std::set<std::string> kKeys = {"name",  "width",     "wheel",   "body",
                                                    "cabin", "roofRails", "stripes", "wing"};
        if (!entry.is_object()) fail(at, "must be an object");
        // Unknown keys are refused so that a misspelt optional key is reported instead of quietly
        // doing nothing.
        for (const auto& [key, value] : entry.items())
            if (!kKeys.contains(key)) fail(at + "." + key, "unknown key");
        // Has to come before the lookups below: operator[] on a const JSON object must not be
        // given a key that is absent.
        for (const char* key : {"name", "width", "wheel", "body", "cabin"})
            if (!entry.contains(key)) fail(at + "." + key, "missing");
        CarDescription car;
        if (!entry["name"].is_string()) fail(at + ".name", "must be a text");
        car.name = entry["name"].get<std::string>();
        car.width = number(entry["width"], at + ".width");
        const auto wheel = numbers(entry["wheel"], at + ".wheel", 2, 2);
        car.wheelRadius = wheel[0];
        car.wheelbase = wheel[1];
        if (!entry["body"].is_array() || entry["body"].size() < 3)
            fail(at + ".body", "needs three sections or more");
        for (size_t i = 0; i < entry["body"].size(); ++i) {
            const std::string field = at + ".body[" + std::to_string(i) + "]";
            const auto s = numbers(entry["body"][i], field, 3, 4);
            // Each section must lie strictly further forward than the last, so two at the same
            // place are refused. The cabin check relies on this order to take the first and last
            // sections as the body's ends.
            if (!car.body.empty() && s[0] <= car.body.back()[0])
                fail(field, "sections run from the rear to the front");
            if (s[2] <= s[1]) fail(field, "the top must be above the bottom");
            // The fourth number may be left out and then counts as 1.
            car.body.push_back({s[0], s[1], s[2], s.size() == 4 ? s[3] : 1.0f});
        }
        const auto cabin = numbers(entry["cabin"], at + ".cabin", 6, 6);
        car.rearBase = cabin[0];
        car.roofRear = cabin[1];
        car.roofFront = cabin[2];
        car.frontBase = cabin[3];
        car.roof = cabin[4];
        car.roofWidth = cabin[5];
        // Neighbouring points may coincide except the two ends of the roof, which must have some
        // length.
        if (!(car.body.front()[0] <= car.rearBase && car.rearBase <= car.roofRear &&
              car.roofRear < car.roofFront && car.roofFront <= car.frontBase &&
              car.frontBase <= car.body.back()[0]))
            fail(at + ".cabin", "runs from the rear window's foot to the windscreen's, inside the body");
        // The remaining keys are optional; without them the description keeps its default values.
        if (entry.contains("roofRails")) {
            if (!entry["roofRails"].is_boolean()) fail(at + ".roofRails", "must be true or false");
            car.roofRails = entry["roofRails"].get<bool>();
        }
        if (entry.contains("stripes")) {
            const auto c = numbers(entry["stripes"], at + ".stripes", 3, 3);
            car.stripes = {c[0], c[1], c[2]};
        }
        if (entry.contains("wing")) car.wing = number(entry["wing"], at + ".wing");
        return car;
    }

private:
    std::string file_;
};

// False, with a line in `out`, when the stream fails; a folder that cannot be made throws instead.
bool writeFile(const std::filesystem::path& file, const std::string& bytes, std::ostream& out) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line-end translation away from the model's bytes.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << bytes;
    // Flushing brings out errors still waiting in the buffer, and a file that never opened fails
    // here too.
    if (stream.flush()) return true;
    out << file.string() << ": cannot be written\n";
    return false;
}

}  // namespace

std::vector<CarDescription> readCars(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / "models" / "cars.json";
    const Reader reader(file.string());
    std::ifstream stream(file);
    if (!stream) reader.fail("the file", "cannot be opened");
    // With exceptions switched off a syntax error gives a discarded value, which becomes a
    // CarsError like the other faults.
    const Json document = Json::parse(stream, nullptr, false);
    if (document.is_discarded()) reader.fail("the file", "is not valid JSON");
    // The size check refuses further keys next to `cars`. An empty array is accepted and gives no
    // cars.
    if (!document.is_object() || !document.contains("cars") || !document["cars"].is_array() ||
        document.size() != 1)
        reader.fail("cars", "the file holds one key, cars, an array of cars");
    std::vector<CarDescription> cars;
    for (size_t i = 0; i < document["cars"].size(); ++i)
        cars.push_back(reader.car(document["cars"][i], "cars[" + std::to_string(i) + "]"));
    return cars;
}

std::string carModelFile(const CarDescription& car, bool special) {
    return "models/cars/" + car.name + (special ? "special" : "") + ".glb";
}

int makeModels(const std::filesystem::path& contentFolder, const std::filesystem::path& outFolder,
               std::ostream& out) {
    std::vector<CarDescription> cars;
    try {
        cars = readCars(contentFolder);
    } catch (const CarsError& error) {
        out << error.what() << "\n";
        return 1;
    }
    int written = 0;
    bool ok = true;
    for (const CarDescription& car : cars)
        for (bool special : {false, true}) {
            // outFolder stands in place of `models`, so that prefix is cut off:
            // models/cars/sedan.glb becomes cars/sedan.glb.
            const std::string file = carModelFile(car, special).substr(std::string("models/").size());
            // writeFile stands left of && so that it still runs after an earlier failure.
            ok = writeFile(outFolder / file, writeGlb(carModel(car, special)), out) && ok;
            ++written;
        }
    // A prop's name may hold a folder, as parts/rim does; writeFile makes it.
    for (const auto& [name, model] : propModels()) {
        ok = writeFile(outFolder / (name + ".glb"), writeGlb(model), out) && ok;
        ++written;
    }
    out << written << " models written to " << outFolder.string() << "\n";
    return ok ? 0 : 1;
}

}  // namespace carsim::models
