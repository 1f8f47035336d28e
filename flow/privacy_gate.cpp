#include "flow/privacy_gate.h"

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

// Only the key's existence counts, so a fresh install cannot fail here: it shows the panel.
void PrivacyGate::onBegin() {
    const bool accepted = store().exists(keys::privacyAccepted);
    menuObjects_.setOn(accepted);
    privacyPanel_.setOn(!accepted);
}

void PrivacyGate::recordAcceptance() {
    acceptance_ = "1";
    store().write(keys::privacyAccepted, acceptance_);
}

}  // namespace carsim
