#pragma once
// The reward parts on a car: rolucustom turns the fitted parts on once when a driving scene starts,
// rolucustominmenu every frame in the showroom, so the showroom car follows the panel's buttons at once.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/field_names.h"
#include "catalogue/keys.h"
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

// The part objects, by the scene file's field names, in field order.
inline constexpr auto kPartFields = std::to_array<std::string_view>(
    {"rimmission1a", "rimmission1b", "rimmission1c", "rimmission1d", "rimmission0a", "rimmission0b",
     "rimmission0c", "rimmission0d", "spoilermission2", "hoodmission3", "roofmission4", "nitromission5",
     "nitromission1", "neonmission6", "spoilermission7", "hoodmission8", "roofmission9", "nitromission10"});

// Where the part named `field` sits in kPartFields; a name that is not a part does not compile.
consteval size_t partIndex(std::string_view field) {
    const auto found = std::ranges::find(kPartFields, field);
    if (found == kPartFields.end()) throw "not a part field";
    return static_cast<size_t>(found - kPartFields.begin());
}

struct PartChange {
    size_t part;  // in kPartFields
    bool on;
};

consteval PartChange partOn(std::string_view field) {
    return {partIndex(field), true};
}
consteval PartChange partOff(std::string_view field) {
    return {partIndex(field), false};
}

// Changes made one after the other.
template <PartChange... inOrder>
inline constexpr std::array<PartChange, sizeof...(inOrder)> partChanges = {inOrder...};

// What one value of one flag key does to the parts. A value without a row changes nothing.
struct FlagEffect {
    int flagKey;  // the number that ends the key
    std::string_view value;
    std::span<const PartChange> changes;
};

// In the order of the flag keys, the order in which the flags are applied.
inline constexpr auto kFlagEffects = std::to_array<FlagEffect>({
    {1, "1",
     partChanges<partOn("rimmission1a"), partOn("rimmission1b"), partOn("rimmission1c"),
                 partOn("rimmission1d"), partOff("rimmission0a"), partOff("rimmission0b"),
                 partOff("rimmission0c"), partOff("rimmission0d")>},
    {1, "0",
     partChanges<partOn("rimmission0a"), partOn("rimmission0b"), partOn("rimmission0c"),
                 partOn("rimmission0d"), partOff("rimmission1a"), partOff("rimmission1b"),
                 partOff("rimmission1c"), partOff("rimmission1d")>},
    {2, "1", partChanges<partOn("spoilermission2"), partOff("spoilermission7")>},
    {2, "2", partChanges<partOff("spoilermission2"), partOn("spoilermission7")>},
    {2, "0", partChanges<partOff("spoilermission2"), partOff("spoilermission7")>},
    {3, "1", partChanges<partOn("hoodmission3")>},
    {3, "0", partChanges<partOff("hoodmission3")>},
    {4, "1", partChanges<partOn("roofmission4")>},
    {4, "0", partChanges<partOff("roofmission4")>},
    {5, "1", partChanges<partOn("nitromission5"), partOff("nitromission10"), partOff("nitromission1")>},
    {5, "2", partChanges<partOn("nitromission10"), partOff("nitromission5"), partOff("nitromission1")>},
    {5, "0", partChanges<partOn("nitromission1"), partOff("nitromission5"), partOff("nitromission10")>},
    {6, "1", partChanges<partOn("neonmission6")>},
    {6, "0", partChanges<partOff("neonmission6")>},
    {8, "1", partChanges<partOn("hoodmission8")>},
    {8, "0", partChanges<partOff("hoodmission8")>},
    {9, "1", partChanges<partOn("roofmission9")>},
    {9, "0", partChanges<partOff("roofmission9")>},
});
static_assert(std::ranges::is_sorted(kFlagEffects, {}, &FlagEffect::flagKey));

class CarParts final : public Component {
public:
    explicit CarParts(const CarPartsRow& row) : row_(row) {}
    static void describe(Schema<CarParts>& s) {
        for (size_t i = 0; i < kPartFields.size(); ++i)
            s.field(std::string(kPartFields[i]), [i](CarParts& c) -> SceneObject& { return c.parts_[i]; });
        for (size_t i = 0; i < keys::mastered.size(); ++i)
            s.field(fieldNamedAfter(keys::mastered[i]),
                    [i](CarParts& c) -> std::string& { return c.partFlags_[i]; });
    }

    void onBegin() override;
    void onTick() override;

private:
    void fitParts();

    const CarPartsRow& row_;
    std::array<SceneObject, kPartFields.size()> parts_;
    std::array<std::string, keys::mastered.size()> partFlags_;  // last read; 7 and 10 are only read
};

}  // namespace carsim
