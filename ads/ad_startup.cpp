#include "ads/ad_startup.h"

#include "ads/ad_settings.h"

namespace carsim {

// The application key goes from the settings straight to the network, never to a log or a label.
void AdStartup::onBegin() {
    ads().initialize(
        adSetting(system(), kAppKeySetting),
        [this](const std::string&) {
            log("salam bar to");
            status_.setText("halle");
        },
        [](const AdError&) {});
    log("marg bar to");
    status_.setText("error");
}

}  // namespace carsim
