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
        s.field("privacyACCEPTED", &PrivacyGate::acceptance_);
        s.field("PRIVACYpanel", &PrivacyGate::privacyPanel_);
        s.field("loadingstuff", &PrivacyGate::menuObjects_);
        s.action("Accepted", &PrivacyGate::recordAcceptance);
    }

    void onBegin() override;
    // Records the acceptance; the panel stays until the gate runs again at a later scene start.
    void recordAcceptance();

private:
    std::string acceptance_;  // the text last written to the key
    SceneObject privacyPanel_;
    SceneObject menuObjects_;  // what the menu shows once the terms are accepted
};

}  // namespace carsim
