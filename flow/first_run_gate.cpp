#include "flow/first_run_gate.h"

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

// Only the key's existence counts: any text, even "0" or the empty text, means the set-up ran.
void FirstRunGate::onTick() {
    const bool done = store().exists(keys::cityRunProgress);
    firstpanel.setOn(!done);
    Loadingstuff.setOn(done);
    Loadingstuff2.setOn(done);
}

}  // namespace carsim
