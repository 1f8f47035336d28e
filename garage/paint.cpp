/*
 * Switches one picker's objects to match the stored colour code, and stores a new code when a
 * colour action runs. The save key links the two halves: pick writes it, and apply, called from
 * whichever hook the row names, reads it back. describe ties the scene's field names to slots of
 * the object arrays.
 */
#include "garage/paint.h"

#include "catalogue/field_names.h"
#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

void PaintPicker::describe(Schema<PaintPicker>& s, const PickerRow& row) {
    s.field("color", &PaintPicker::paintCode_);
    for (size_t i = 0; i < kPaints.size(); ++i) {
        s.field(numbered("color", static_cast<int>(i) + 1),
                [i](PaintPicker& p) -> SceneObject& { return p.painted_[i]; });
        // The captured reference stays valid after describe returns because kPaints has static
        // storage.
        s.action(std::string(kPaints[i].action), [&paint = kPaints[i]](PaintPicker& p) { p.pick(paint); });
    }
    for (int i = 0; i < row.whiteExtras; ++i) {
        const std::string name = row.whiteExtras == 1 ? "color1ezafe" : numbered("color1ezafe", i + 1);
        s.field(name,
                [i = static_cast<size_t>(i)](PaintPicker& p) -> SceneObject& { return p.whiteExtras_[i]; });
    }
    s.action("readStufFromFile", &PaintPicker::readStufFromFile);
}

void PaintPicker::onCreate() {
    if (row_.applies == PaintMoment::atCreate) apply();
}

void PaintPicker::onBegin() {
    if (row_.applies == PaintMoment::atBegin) apply();
}

void PaintPicker::onTick() {
    if (row_.applies == PaintMoment::everyFrame) apply();
}

void PaintPicker::readStufFromFile() {
    paintCode_ = store().read(keys::paintColour);
    if (row_.logsOnRead) log(paintCode_);
}

// A colour action only stores the code: the paint changes when a picker next applies it.
void PaintPicker::pick(const Paint& paint) {
    paintCode_ = paint.code;
    store().write(keys::paintColour, paintCode_);
}

void PaintPicker::apply() {
    paintCode_ = store().read(keys::paintColour);
    log(paintCode_);
    for (size_t shown = 0; shown < kPaints.size(); ++shown) {
        // Code "3" matches row 2, so painted_[2] goes on and the other nine go off, as do the
        // white extras, which follow row 0 alone. A code that matches no row leaves all the
        // objects as they were.
        if (paintCode_ != kPaints[shown].code) continue;
        for (size_t i = 0; i < kPaints.size(); ++i) painted_[i].setOn(i == shown);
        for (int i = 0; i < row_.whiteExtras; ++i) whiteExtras_[static_cast<size_t>(i)].setOn(shown == 0);
        return;
    }
}

}  // namespace carsim
