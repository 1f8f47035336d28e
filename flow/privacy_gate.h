#pragma once
// The privacy gate (class "privacychecker"): shows the privacy panel at the start of every scene that
// carries it until the player has accepted the terms once.
#include <string>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class PrivacyGate final : public Component {
public:
    static void describe(Schema<PrivacyGate>& s) {
        s.field("privacyACCEPTED", &PrivacyGate::privacyACCEPTED);
        s.field("PRIVACYpanel", &PrivacyGate::PRIVACYpanel);
        s.field("loadingstuff", &PrivacyGate::loadingstuff);
        s.action("Accepted", &PrivacyGate::Accepted);
    }

    void onBegin() override;
    // Records the acceptance; the panel stays until the gate runs again at a later scene start.
    void Accepted();

private:
    std::string privacyACCEPTED;
    SceneObject PRIVACYpanel;
    SceneObject loadingstuff;
};

}  // namespace carsim
