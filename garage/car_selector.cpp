/*
 * Turns the stored car key into visible scene objects: the selector's row sets the moment,
 * applyKey reads the key and finds its catalogue row, and show switches the objects. Select
 * actions write to the same key, so the store links the selectors, and DefaultCar fills it when it
 * is missing.
 */
#include "garage/car_selector.h"

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

void CarSelector::describe(Schema<CarSelector>& s, const SelectorRow& row) {
    s.field("CARSELECTED", &CarSelector::selectedCar_);
    for (size_t i = 0; i < row.cars; ++i) {
        const CarRow& car = kCars[i];
        s.field(std::string(car.carObject), [i](CarSelector& c) -> SceneObject& { return c.cars_[i]; });
        if (row.infos)
            s.field(std::string(car.infoObject), [i](CarSelector& c) -> SceneObject& { return c.infos_[i]; });
        if (row.specials)
            s.field(std::string(car.specialObject),
                    [i](CarSelector& c) -> SceneObject& { return c.specials_[i]; });
        if (!row.selects) continue;
        // The action keeps a reference into kCars, which has static storage, so it stays valid
        // after describe returns.
        s.action(std::string(car.plainSelect), [&car](CarSelector& c) { c.select(car.plainKey); });
        if (row.specials)
            s.action(std::string(car.specialSelect), [&car](CarSelector& c) { c.select(car.specialKey); });
    }
    if (row.applies == ApplyMoment::onUpdater) s.action("Updater", &CarSelector::applyKey);
}

void CarSelector::onCreate() {
    if (row_.applies == ApplyMoment::atCreate) applyKey();
}

void CarSelector::onTick() {
    if (row_.applies == ApplyMoment::everyFrame) applyKey();
}

// A select only stores the key: the change shows when a selector next applies it.
void CarSelector::select(std::string_view key) {
    selectedCar_ = key;
    store().write(keys::selectedCar, selectedCar_);
}

void CarSelector::applyKey() {
    if (row_.liftsAudioPause) globals().setAudioPaused(false);
    selectedCar_ = store().read(keys::selectedCar);
    if (row_.logsKey) log(selectedCar_);
    // A key outside this selector's cars or variants matches nothing and leaves the objects as
    // they were: with kFirstTenCars, "NGTR" (index 10) and "pridespecial" change nothing.
    for (size_t i = 0; i < row_.cars; ++i) {
        if (selectedCar_ == kCars[i].plainKey) return show(i, false);
        if (row_.specials && selectedCar_ == kCars[i].specialKey) return show(i, true);
    }
}

void CarSelector::show(size_t index, bool special) const {
    for (size_t i = 0; i < row_.cars; ++i) {
        const bool plainShown = !special && i == index;
        cars_[i].setOn(plainShown);
        // Information objects go with plain cars only, so showing a special turns them all off.
        if (row_.infos) infos_[i].setOn(plainShown);
        if (row_.specials) specials_[i].setOn(special && i == index);
    }
}

void DefaultCar::onTick() {
    // Only existence counts, so a stored choice is never overwritten.
    if (store().exists(keys::selectedCar)) return;
    selectedCar_ = kDefaultCar;
    store().write(keys::selectedCar, selectedCar_);
}

}  // namespace carsim
