/*
 * Registers the garage components under their class names; the two families take theirs from the
 * rows of their tables.
 */
#include "garage/register.h"

#include "garage/car_selector.h"
#include "garage/paint.h"

namespace carsim {

void registerGarage(Registry& registry) {
    registry.addFamily<CarSelector>(kSelectorRows, &SelectorRow::className);
    registry.add<DefaultCar>("defaultcarchecker");
    registry.addFamily<PaintPicker>(kPickerRows, &PickerRow::className);
}

}  // namespace carsim
