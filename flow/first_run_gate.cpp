#include "flow/first_run_gate.h"

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

// Only the key's existence counts: any text, even "0" or the empty text, means the set-up ran.
void FirstRunGate::onTick() {
    const bool done = store().exists(keys::cityRunProgress);
    firstRunPanel_.setOn(!done);
    menuObjects_.setOn(done);
    moreMenuObjects_.setOn(done);
}

}  // namespace carsim
