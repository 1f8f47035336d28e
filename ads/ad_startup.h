#pragma once
// Starts the ad network when its scene starts (class "connecttoadnetwork"). The label reads "error"
// from then until the network reports that it is ready; a failed start-up leaves it so.
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class AdStartup final : public Component {
public:
    static void describe(Schema<AdStartup>& s) { s.field("texot", &AdStartup::status_); }

    void onBegin() override;

private:
    TextLabel status_;
};

}  // namespace carsim
