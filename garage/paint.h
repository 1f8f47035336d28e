#pragma once
// The paint pickers: for each car model the scene holds ten painted versions of its body, and a picker
// turns on the one that the colour code in "/color.txt" names. One class for the six pickers; their
// rows say when they apply the code and which extra objects follow the white paint.
#include <array>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

struct Paint {
    std::string_view action;  // the colour action, named after the colour
    std::string_view code;
};

// In code order: paint i is shown by field "color<i+1>".
inline constexpr std::array<Paint, 10> kPaints = {{
    {"white", "1"},
    {"red", "2"},
    {"black", "3"},
    {"green", "4"},
    {"blue", "5"},
    {"purple", "6"},
    {"silver", "7"},
    {"orange", "8"},
    {"yellow", "9"},
    {"abi", "10"},  // a second blue, with an object of its own
}};

enum class PaintMoment { atBegin, atCreate, everyFrame };

struct PickerRow {
    std::string_view className;
    PaintMoment applies;
    // The white paint of some models needs further objects: "color1ezafe", or "color1ezafe1" … "…6".
    int whiteExtras;
    bool logsOnRead;  // readStufFromFile also logs what it read
};

inline constexpr std::array<PickerRow, 6> kPickerRows = {{
    {"carcolorpicker", PaintMoment::atBegin, 0, true},
    {"carcolorpickerinmenu", PaintMoment::everyFrame, 0, true},
    {"carcolorpickerlexus", PaintMoment::atCreate, 1, false},
    {"carcolorpickerlexusINmenu", PaintMoment::everyFrame, 1, false},
    {"carcolorpickermclaren", PaintMoment::atCreate, 6, false},
    {"carcolorpickermclarenINmenu", PaintMoment::everyFrame, 6, false},
}};

inline constexpr int kMostWhiteExtras = 6;

class PaintPicker final : public Component {
public:
    explicit PaintPicker(const PickerRow& row) : row_(row) {}
    static void describe(Schema<PaintPicker>& s, const PickerRow& row);

    void onCreate() override;
    void onBegin() override;
    void onTick() override;
    void readStufFromFile();

private:
    void apply();
    void pick(const Paint& paint);

    const PickerRow& row_;
    std::string paintCode_;
    std::array<SceneObject, kPaints.size()> painted_;
    std::array<SceneObject, kMostWhiteExtras> whiteExtras_;
};

}  // namespace carsim
