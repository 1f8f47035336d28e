/*
 * Fills the win screen once at begin, time first, so a missing star key still leaves the time
 * shown.
 */
#include "missions/won_run.h"

#include "numbers/clock_text.h"
#include "numbers/number_text.h"
#include "platform/save_store.h"

namespace carsim {

void WonRun::onBegin() {
    time_.setText(clockText(parseNumber(store().read(keys::runTime[row_.mission])), elapsedLead));
    if (store().read(keys::bestStars[row_.mission]) == "100") part_.turnOn();
}

}  // namespace carsim
