/*
 * Ties the class names to the component types that implement them; the spinners share one type,
 * with a name from each row of kSpinnerRows.
 */
#include "behaviours/register.h"

#include "behaviours/motion.h"
#include "behaviours/tick_generator.h"

namespace carsim {

void registerBehaviours(Registry& registry) {
    registry.add<TickGenerator>("audiomanager");
    registry.addFamily<Spinner>(kSpinnerRows, &SpinnerRow::className);
    registry.add<Drifter>("MoveObject");
    registry.add<Shuttle>("LerpExample");
    registry.add<MovingBox>("yeboxesade");
    registry.add<LowGravityTrigger>("triggermycaranim");
}

}  // namespace carsim
