/*
 * Turns ads.json of a content folder into a list of checked ads. The data goes from raw text to
 * JSON, then past a test of the outer shape, then ad by ad through one table of fields, which
 * serves both to spot unknown keys and to read the values. The first fault found throws with the
 * path to its place, so a caller gets the whole list or an exception, not a part.
 */
#include "engine/ad_catalogue.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "engine/json_file.h"
#include "engine/links.h"
#include "engine/scene_loader.h"

namespace carsim {
namespace {

using nlohmann::json;

struct AdField {
    std::string_view name;
    std::string CatalogueAd::*member;
};

// Each row is an allowed key and a required one at once, so a new row makes files without that key
// fail. The order decides which missing or bad field of an ad is reported first.
constexpr std::array<AdField, 5> kAdFields = {{
    {"title", &CatalogueAd::title},
    {"callToAction", &CatalogueAd::callToAction},
    {"description", &CatalogueAd::description},
    {"landscapeImage", &CatalogueAd::landscapeImage},
    {"link", &CatalogueAd::link},
}};

// Why the ad's value of `field` cannot stand, or "".
std::string refusal(const std::filesystem::path& contentFolder, std::string_view field,
                    const std::string& value) {
    if (value.empty()) return "must not be empty";
    if (field == "link") return linkRefusal(value);
    if (field == "landscapeImage") {
        // Comes before the look at the disk, since joining an absolute path with / would drop
        // contentFolder and test a file elsewhere.
        if (!isContentFile(value)) return "must name a file inside content/ (a relative path without \"..\")";
        if (!std::filesystem::is_regular_file(contentFolder / value)) return "no such file in content/";
    }
    return "";
}

CatalogueAd readAd(const std::filesystem::path& contentFolder, const json& entry, const std::string& where) {
    if (!entry.is_object()) throw std::runtime_error(where + ": must be an object");
    for (const auto& [key, value] : entry.items()) {
        const bool known = std::ranges::find(kAdFields, key, &AdField::name) != kAdFields.end();
        if (!known) throw std::runtime_error(where + ": unknown field " + key);
    }
    CatalogueAd ad;
    for (const AdField& field : kAdFields) {
        const std::string at = where + ": " + std::string(field.name);
        const auto it = entry.find(field.name);
        if (it == entry.end()) throw std::runtime_error(at + ": missing");
        if (!it->is_string()) throw std::runtime_error(at + ": must be a text");
        ad.*field.member = it->get<std::string>();
        if (const std::string why = refusal(contentFolder, field.name, ad.*field.member); !why.empty())
            throw std::runtime_error(at + ": " + why);
    }
    return ad;
}

}  // namespace

AdCatalogue readAdCatalogue(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / "ads.json";
    ReadProblem problem;
    const auto text = readRegularFile(file, problem);
    if (!text) {
        if (problem.missing) return {};
        throw std::runtime_error(file.string() + ": " + problem.reason);
    }
    const JsonReading reading = readJson(*text);
    if (!reading.faults.empty()) {
        const std::vector<std::string>& where = reading.faults.front().where;
        std::string at = file.string();
        for (const std::string& step : where) at += ": " + step;
        throw std::runtime_error(at + ": " + reading.faults.front().reason);
    }
    const json& document = reading.document;
    // The order of the tests matters: [] on a const json needs an object that holds the key. A
    // size of 1 together with "ads" leaves no room for other keys.
    if (!document.is_object() || document.size() != 1 || !document.contains("ads") ||
        !document["ads"].is_array())
        throw std::runtime_error(file.string() + ": must hold an object with one array \"ads\"");
    AdCatalogue catalogue;
    const json& ads = document["ads"];
    // The index counts from 0: a second ad whose only fault is a missing title ends its message
    // with "ads/1: title: missing".
    for (size_t i = 0; i < ads.size(); ++i)
        catalogue.push_back(readAd(contentFolder, ads[i], file.string() + ": ads/" + std::to_string(i)));
    return catalogue;
}

}  // namespace carsim
