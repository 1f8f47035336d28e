#include "flow/first_run_gate.h"

#include "catalogue/keys.h"
#include "flow/starting_keys.h"

namespace carsim {

// Only the key's existence counts: any text, even "0" or the empty text, means the set-up ran.
void FirstRunGate::onTick() {
    const bool done = store().exists(kSetUpDoneKey);
    firstRunPanel_.setOn(!done);
    menuObjects_.setOn(done);
    moreMenuObjects_.setOn(done);
}

int finishFirstRunSetUp(SaveStore& store) {
    if (!store.exists(kSetUpDoneKey)) return 0;  // not set up yet: the gate's panel shows
    int written = 0;
    forEachStartingKey([&](const StartingKeys& row, std::string_view key, std::size_t) {
        if (store.exists(key)) return;
        store.write(key, row.start);
        ++written;
    });
    return written;
}

}  // namespace carsim
