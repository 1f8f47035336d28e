#include "flow/privacy_gate.h"

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

// Only the key's existence counts, so a fresh install cannot fail here: it shows the panel.
void PrivacyGate::onBegin() {
    const bool accepted = store().exists(keys::privacyAccepted);
    loadingstuff.setOn(accepted);
    PRIVACYpanel.setOn(!accepted);
}

void PrivacyGate::Accepted() {
    privacyACCEPTED = "1";
    store().write(keys::privacyAccepted, privacyACCEPTED);
}

}  // namespace carsim
