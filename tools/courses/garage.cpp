#include "tools/courses/garage.h"

#include <array>

#include "catalogue/field_names.h"
#include "garage/car_selector.h"
#include "garage/cars.h"
#include "garage/paint.h"
#include "missions/car_parts.h"
#include "tools/models/models.h"
#include "tools/models/props.h"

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
constexpr Vec3 kBodySize{1.9f, 0.9f, 3.9f};  // a painted body without a model, at the car's middle
constexpr Vec3 kExtraSize{1.95f, 0.1f, 1.2f};

// Where each reward part sits, as a place above the ground under the car's middle, the same on every
// car (a part is one object, whichever car is on): rims over the wheels, a wing over the rear deck,
// a scoop on the hood, a carrier on the roof, bottles at the tail, neon under the floor.
struct PartLook {
    std::string_view field, model;
    Vec3 position, size, colour;
};
constexpr float kRimX = 0.93f, kAxle = 1.45f, kRimY = 0.31f;
constexpr Vec3 kRimSize{0.12f, 0.5f, 0.5f}, kGold{0.85f, 0.7f, 0.2f}, kDark{0.12f, 0.12f, 0.13f};
constexpr auto kPartLooks = std::to_array<PartLook>({
    {"rimmission1a", "parts/rim", {kRimX, kRimY, -kAxle}, kRimSize, kGold},
    {"rimmission1b", "parts/rim", {-kRimX, kRimY, -kAxle}, kRimSize, kGold},
    {"rimmission1c", "parts/rim", {kRimX, kRimY, kAxle}, kRimSize, kGold},
    {"rimmission1d", "parts/rim", {-kRimX, kRimY, kAxle}, kRimSize, kGold},
    {"rimmission0a", "parts/rim", {kRimX, kRimY, -kAxle}, kRimSize, kDark},
    {"rimmission0b", "parts/rim", {-kRimX, kRimY, -kAxle}, kRimSize, kDark},
    {"rimmission0c", "parts/rim", {kRimX, kRimY, kAxle}, kRimSize, kDark},
    {"rimmission0d", "parts/rim", {-kRimX, kRimY, kAxle}, kRimSize, kDark},
    {"spoilermission2", "parts/spoiler", {0, 1.08f, -1.95f}, {1.5f, 0.14f, 0.35f}, {0.1f, 0.1f, 0.11f}},
    {"hoodmission3", "parts/hood", {0, 0.9f, 1.3f}, {0.8f, 0.12f, 0.9f}, {0.1f, 0.1f, 0.11f}},
    {"roofmission4", "parts/roof", {0, 1.5f, -0.2f}, {1.1f, 0.1f, 1.3f}, {0.1f, 0.1f, 0.11f}},
    {"nitromission5", "parts/nitro", {-0.45f, 0.45f, -2.2f}, {0.18f, 0.18f, 0.3f}, {0.1f, 0.3f, 0.9f}},
    {"nitromission1", "parts/nitro", {0.45f, 0.45f, -2.2f}, {0.18f, 0.18f, 0.3f}, {0.6f, 0.62f, 0.65f}},
    {"neonmission6", "parts/neon", {0, 0.08f, 0}, {1.9f, 0.03f, 4.2f}, {0.2f, 0.95f, 0.95f}},
    {"spoilermission7", "parts/spoiler", {0, 1.14f, -1.95f}, {1.7f, 0.18f, 0.45f}, {0.85f, 0.1f, 0.1f}},
    {"hoodmission8", "parts/hood", {0, 0.92f, 1.3f}, {0.5f, 0.14f, 0.8f}, {0.7f, 0.72f, 0.75f}},
    {"roofmission9", "parts/roof", {0, 1.52f, -0.2f}, {1.3f, 0.18f, 1.5f}, {0.15f, 0.3f, 0.7f}},
    {"nitromission10", "parts/nitro", {0, 0.45f, -2.25f}, {0.3f, 0.2f, 0.3f}, {0.9f, 0.35f, 0.05f}},
});
static_assert(kPartLooks.size() == kPartFields.size());

Json visual(Vec3 size, Vec3 color, std::string_view model = "") {
    Json box{{"size", vector(size)}, {"color", vector(color)}};
    if (!model.empty()) box["model"] = std::string(model);
    return Json{{"visual", std::move(box)}};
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

// What a painted body of one model is drawn as: its model in a box of the model's size, standing on
// the ground `floor` below the car's middle; or a plain box when no description names the model.
struct BodyLook {
    Vec3 position, size = kBodySize;
    std::string model;
    const models::CarDescription* car = nullptr;
};

BodyLook bodyLook(std::string_view object, const std::vector<models::CarDescription>& cars, float floor) {
    for (const models::CarDescription& car : cars)
        for (bool special : {false, true})
            if (car.name + (special ? "special" : "") == object) {
                const models::Bounds bounds = models::boundsOf(models::carModel(car, special));
                return {{-bounds.middle.x, floor + bounds.middle.y, bounds.middle.z},
                        bounds.size,
                        models::carModelFile(car, special),
                        &car};
            }
    return {};
}

// The white paint's further pieces of the two cars that have them: a dark roof panel, then (the
// mclaren's) roof stripes, mirror caps and a diffuser, each where the model has that place.
std::vector<std::pair<Vec3, Vec3>> whiteExtras(const BodyLook& look, int count, float floor) {
    if (!look.car)
        return std::vector<std::pair<Vec3, Vec3>>(static_cast<size_t>(count), {{0, 0.5f, 0}, kExtraSize});
    const models::CarDescription& c = *look.car;
    const float roofLength = c.roofFront - c.roofRear, roofZ = (c.roofRear + c.roofFront) / 2;
    const float roofY = floor + c.roof + 0.02f, roofWidth = c.width * c.roofWidth;
    std::vector<std::pair<Vec3, Vec3>> pieces = {
        {{0, roofY, roofZ}, {roofWidth * 0.8f, 0.04f, roofLength * 0.7f}},
        {{0.25f, roofY + 0.01f, roofZ}, {0.18f, 0.03f, roofLength}},
        {{-0.25f, roofY + 0.01f, roofZ}, {0.18f, 0.03f, roofLength}},
        {{c.width / 2 + 0.06f, floor + c.body.back()[2] + 0.25f, c.frontBase - 0.15f}, {0.16f, 0.12f, 0.14f}},
        {{-c.width / 2 - 0.06f, floor + c.body.back()[2] + 0.25f, c.frontBase - 0.15f},
         {0.16f, 0.12f, 0.14f}},
        {{0, floor + c.body.front()[1] + 0.06f, c.body.front()[0] - 0.05f}, {c.width * 0.7f, 0.12f, 0.06f}}};
    pieces.resize(static_cast<size_t>(count));
    return pieces;
}

Json paintedModel(std::string_view model, const std::string& path, bool on,
                  const std::vector<models::CarDescription>& cars, float floor) {
    const PickerRow& picker = pickerOf(model);
    const BodyLook look = bodyLook(model, cars, floor);
    Json component = Json{{"class", picker.className}};
    Json children = Json::array();
    for (size_t i = 0; i < kPaints.size(); ++i) {
        const std::string name = numbered("color", static_cast<int>(i) + 1);
        Json body = Json{{"name", name}, {"on", i == 0}};
        if (look.position != Vec3{}) body["position"] = vector(look.position);
        body.update(visual(look.size, kPaintColors[i], look.model));
        children.push_back(std::move(body));
        component[name] = path + "/" + name;
    }
    const auto extras = whiteExtras(look, picker.whiteExtras, floor);
    for (int i = 0; i < picker.whiteExtras; ++i) {
        const std::string name = picker.whiteExtras == 1 ? "color1ezafe" : numbered("color1ezafe", i + 1);
        const auto& [position, size] = extras[static_cast<size_t>(i)];
        Json extra = Json{{"name", name}, {"position", vector(position)}};
        extra.update(visual(size, i == 1 || i == 2 ? kPaintColors[1] : kPaintColors[2]));
        children.push_back(std::move(extra));
        component[name] = path + "/" + name;
    }
    Json object = Json{{"name", model}, {"on", on}, {"components", Json::array({component})}};
    object["children"] = std::move(children);
    return object;
}

// How far the car's ground lies below its middle: half its body's height.
float floorOf(const Json& car) {
    if (car.contains("body") && car["body"].contains("size") && car["body"]["size"].size() == 3)
        return -car["body"]["size"][1].get<float>() / 2;
    return -0.75f;
}

}  // namespace

std::vector<std::string> layGarage(const Garage& garage, const std::vector<models::CarDescription>& cars,
                                   SceneTree& tree, const Fail& fail) {
    if (!tree.find(garage.car)) fail("garage.car", "the scene has no object \"" + garage.car + "\"");
    const float floor = floorOf(*tree.find(garage.car));
    if (!tree.find(garage.camera)) fail("garage.camera", "the scene has no object \"" + garage.camera + "\"");
    const std::string at = joinPath(garage.car, "Garage");
    Json& group = tree.group(garage.car, "Garage");

    Json selector = Json{{"class", "CARSELECTORingameNewversion"}};
    Json models = Json::array(), infos = Json::array();
    for (const CarRow& car : kCars) {
        const std::string plain = at + "/Models/" + std::string(car.carObject);
        models.push_back(paintedModel(car.carObject, plain, car.plainKey == kDefaultCar, cars, floor));
        selector[std::string(car.carObject)] = plain;
        selector[std::string(car.infoObject)] = at + "/Infos/" + std::string(car.infoObject);
        infos.push_back(Json{{"name", car.infoObject}, {"on", false}});
    }
    for (const CarRow& car : kCars) {
        const std::string special = at + "/Models/" + std::string(car.specialObject);
        models.push_back(paintedModel(car.specialObject, special, false, cars, floor));
        selector[std::string(car.specialObject)] = special;
    }

    Json partsComponent = Json{{"class", "rolucustom"}};
    Json parts = Json::array();
    for (const PartLook& look : kPartLooks) {
        const std::string_view field = look.field;
        Json part = Json{{"name", field},
                         {"on", field.starts_with("rimmission0") || field == "nitromission1"},
                         {"position", vector(look.position + Vec3{0, floor, 0})}};
        part.update(visual(look.size, look.colour, "models/" + std::string(look.model) + ".glb"));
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
