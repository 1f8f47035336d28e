#pragma once
// The reward parts on a car: rolucustom turns the fitted parts on once when a driving scene starts,
// rolucustominmenu every frame in the showroom, so the showroom car follows the panel's buttons at once.
#include <array>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

struct CarPartsRow {
    std::string_view className;
    bool everyFrame;
};

inline constexpr std::array<CarPartsRow, 2> kCarPartsRows = {{
    {"rolucustom", false},
    {"rolucustominmenu", true},
}};

// The part objects, in the order of the component's fields.
enum class Part : size_t {
    rimmission1a,
    rimmission1b,
    rimmission1c,
    rimmission1d,
    rimmission0a,
    rimmission0b,
    rimmission0c,
    rimmission0d,
    spoilermission2,
    hoodmission3,
    roofmission4,
    nitromission5,
    nitromission1,
    neonmission6,
    spoilermission7,
    hoodmission8,
    roofmission9,
    nitromission10,
};

inline constexpr std::array<std::string_view, 18> kPartFields = {
    "rimmission1a",  "rimmission1b", "rimmission1c",    "rimmission1d", "rimmission0a", "rimmission0b",
    "rimmission0c",  "rimmission0d", "spoilermission2", "hoodmission3", "roofmission4", "nitromission5",
    "nitromission1", "neonmission6", "spoilermission7", "hoodmission8", "roofmission9", "nitromission10"};

inline constexpr std::array<std::string_view, 10> kFlagFields = {
    "missionfull1", "missionfull2", "missionfull3", "missionfull4", "missionfull5",
    "missionfull6", "missionfull7", "missionfull8", "missionfull9", "missionfull10"};

struct PartChange {
    Part part;
    bool on;
};

// What one value of one flag key does to the parts, in order. A value without a row changes nothing.
struct FlagEffect {
    int flagKey;
    std::string_view value;
    std::array<PartChange, 8> changes;
    size_t count;
};

inline constexpr std::array<FlagEffect, 18> kFlagEffects = {{
    {1,
     "1",
     {{{Part::rimmission1a, true},
       {Part::rimmission1b, true},
       {Part::rimmission1c, true},
       {Part::rimmission1d, true},
       {Part::rimmission0a, false},
       {Part::rimmission0b, false},
       {Part::rimmission0c, false},
       {Part::rimmission0d, false}}},
     8},
    {1,
     "0",
     {{{Part::rimmission0a, true},
       {Part::rimmission0b, true},
       {Part::rimmission0c, true},
       {Part::rimmission0d, true},
       {Part::rimmission1a, false},
       {Part::rimmission1b, false},
       {Part::rimmission1c, false},
       {Part::rimmission1d, false}}},
     8},
    {2, "1", {{{Part::spoilermission2, true}, {Part::spoilermission7, false}}}, 2},
    {2, "2", {{{Part::spoilermission2, false}, {Part::spoilermission7, true}}}, 2},
    {2, "0", {{{Part::spoilermission2, false}, {Part::spoilermission7, false}}}, 2},
    {3, "1", {{{Part::hoodmission3, true}}}, 1},
    {3, "0", {{{Part::hoodmission3, false}}}, 1},
    {4, "1", {{{Part::roofmission4, true}}}, 1},
    {4, "0", {{{Part::roofmission4, false}}}, 1},
    {5, "1", {{{Part::nitromission5, true}, {Part::nitromission10, false}, {Part::nitromission1, false}}}, 3},
    {5, "2", {{{Part::nitromission10, true}, {Part::nitromission5, false}, {Part::nitromission1, false}}}, 3},
    {5, "0", {{{Part::nitromission1, true}, {Part::nitromission5, false}, {Part::nitromission10, false}}}, 3},
    {6, "1", {{{Part::neonmission6, true}}}, 1},
    {6, "0", {{{Part::neonmission6, false}}}, 1},
    {8, "1", {{{Part::hoodmission8, true}}}, 1},
    {8, "0", {{{Part::hoodmission8, false}}}, 1},
    {9, "1", {{{Part::roofmission9, true}}}, 1},
    {9, "0", {{{Part::roofmission9, false}}}, 1},
}};

class CarParts final : public Component {
public:
    explicit CarParts(const CarPartsRow& row) : row_(row) {}
    static void describe(Schema<CarParts>& s) {
        for (size_t i = 0; i < kPartFields.size(); ++i)
            s.field(std::string(kPartFields[i]), [i](CarParts& c) -> SceneObject& { return c.parts_[i]; });
        for (size_t i = 0; i < kFlagFields.size(); ++i)
            s.field(std::string(kFlagFields[i]),
                    [i](CarParts& c) -> std::string& { return c.missionfull_[i]; });
    }

    void onBegin() override;
    void onTick() override;

private:
    void fitParts();

    const CarPartsRow& row_;
    std::array<SceneObject, 18> parts_;
    std::array<std::string, 10> missionfull_;  // the flags last read; 7 and 10 are only read
};

}  // namespace carsim
