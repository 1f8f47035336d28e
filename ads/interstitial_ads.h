#pragma once
// Full-screen interstitial ads (class "admanager"): one is requested when the scene starts and on
// `Request`, and `showad` shows the newest one fetched. The first label tells how the last request went,
// the second how the last show went.
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class InterstitialAds final : public Component {
public:
    static void describe(Schema<InterstitialAds>& s);

    void onBegin() override { request(); }
    void request();
    // Shows the ad of the newest successful request; before any, the network refuses the empty id.
    void showAd();

private:
    TextLabel requestStatus_;
    TextLabel showStatus_;
    AdModel newestFetched_;  // a failed request or a show leaves it as it is
};

}  // namespace carsim
