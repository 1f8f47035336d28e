#include "tools/courses/garage.h"

#include <array>

#include "garage/car_selector.h"
#include "garage/cars.h"
#include "garage/paint.h"
#include "missions/car_parts.h"
#include "store/field_names.h"

namespace carsim::courses {
namespace {

// How each paint looks, in code order; the logic only turns the painted bodies on and off.
constexpr std::array<Vec3, kPaints.size()> kPaintColors = {{
    {0.95f, 0.95f, 0.95f},  // white
    {0.8f, 0.1f, 0.1f},     // red
    {0.06f, 0.06f, 0.07f},  // black
    {0.1f, 0.6f, 0.2f},     // green
    {0.1f, 0.3f, 0.9f},     // blue
    {0.5f, 0.15f, 0.6f},    // purple
    {0.75f, 0.76f, 0.78f},  // silver
    {1.0f, 0.55f, 0.1f},    // orange
    {1.0f, 0.88f, 0.1f},    // yellow
    {0.35f, 0.75f, 0.95f},  // abi, the lighter blue
}};
constexpr Vec3 kBodySize{1.9f, 0.9f, 3.9f};
constexpr Vec3 kExtraSize{1.95f, 0.1f, 1.2f};  // the white paint's further pieces, on the roof
constexpr Vec3 kPartSize{0.4f, 0.4f, 0.4f}, kPartColor{0.2f, 0.2f, 0.22f};

Json visual(Vec3 size, Vec3 color) {
    return Json{{"visual", Json{{"size", vector(size)}, {"color", vector(color)}}}};
}

// The driving scenes' picker of a model: the two models whose white needs further objects have
// their own.
const PickerRow& pickerOf(std::string_view model) {
    const std::string_view name = model.starts_with("LEXUS")     ? "carcolorpickerlexus"
                                  : model.starts_with("MCLAREN") ? "carcolorpickermclaren"
                                                                 : "carcolorpicker";
    for (const PickerRow& row : kPickerRows)
        if (row.className == name) return row;
    throw std::logic_error("no paint picker " + std::string(name));
}

Json paintedModel(std::string_view model, const std::string& path, bool on) {
    const PickerRow& picker = pickerOf(model);
    Json component = Json{{"class", picker.className}};
    Json children = Json::array();
    for (size_t i = 0; i < kPaints.size(); ++i) {
        const std::string name = numbered("color", static_cast<int>(i) + 1);
        Json body = Json{{"name", name}, {"on", i == 0}};
        body.update(visual(kBodySize, kPaintColors[i]));
        children.push_back(std::move(body));
        component[name] = path + "/" + name;
    }
    for (int i = 0; i < picker.whiteExtras; ++i) {
        const std::string name = picker.whiteExtras == 1 ? "color1ezafe" : numbered("color1ezafe", i + 1);
        Json extra = Json{{"name", name}, {"position", vector({0, 0.5f, 0})}};
        extra.update(visual(kExtraSize, kPaintColors[0]));
        children.push_back(std::move(extra));
        component[name] = path + "/" + name;
    }
    Json object = Json{{"name", model}, {"on", on}, {"components", Json::array({component})}};
    object["children"] = std::move(children);
    return object;
}

}  // namespace

std::vector<std::string> layGarage(const Garage& garage, SceneTree& tree, const Fail& fail) {
    if (!tree.find(garage.car)) fail("garage.car", "the scene has no object \"" + garage.car + "\"");
    if (!tree.find(garage.camera)) fail("garage.camera", "the scene has no object \"" + garage.camera + "\"");
    const std::string at = joinPath(garage.car, "Garage");
    Json& group = tree.group(garage.car, "Garage");

    Json selector = Json{{"class", "CARSELECTORingameNewversion"}};
    Json models = Json::array(), infos = Json::array();
    for (const CarRow& car : kCars) {
        const std::string plain = at + "/Models/" + std::string(car.carObject);
        models.push_back(paintedModel(car.carObject, plain, car.plainKey == kDefaultCar));
        selector[std::string(car.carObject)] = plain;
        selector[std::string(car.infoObject)] = at + "/Infos/" + std::string(car.infoObject);
        infos.push_back(Json{{"name", car.infoObject}, {"on", false}});
    }
    for (const CarRow& car : kCars) {
        const std::string special = at + "/Models/" + std::string(car.specialObject);
        models.push_back(paintedModel(car.specialObject, special, false));
        selector[std::string(car.specialObject)] = special;
    }

    Json partsComponent = Json{{"class", "rolucustom"}};
    Json parts = Json::array();
    for (std::string_view field : kPartFields) {
        Json part =
            Json{{"name", field}, {"on", field.starts_with("rimmission0") || field == "nitromission1"}};
        part.update(visual(kPartSize, kPartColor));
        parts.push_back(std::move(part));
        partsComponent[std::string(field)] = at + "/Parts/" + std::string(field);
    }

    const Json graphics = Json{{"class", "graphicsettingssave"},
                               {"camera", garage.camera},
                               {"resolutionx", 720},
                               {"resolutiony", 1280}};
    group["components"] = Json::array({selector, graphics});
    group["children"] = Json::array({Json{{"name", "Models"}, {"children", std::move(models)}},
                                     Json{{"name", "Infos"}, {"children", std::move(infos)}},
                                     Json{{"name", "Parts"},
                                          {"components", Json::array({partsComponent})},
                                          {"children", std::move(parts)}}});
    SceneTree::orderKeys(group);
    return {joinPath(at, "Models"), joinPath(at, "Infos"), joinPath(at, "Parts")};
}

}  // namespace carsim::courses
