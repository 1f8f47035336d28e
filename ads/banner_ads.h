#pragma once
// The standard banner (class "bannerads"): `Show` asks the network to put it up, `hide` and
// `display` take it off the screen and bring it back at once.
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class BannerAds final : public Component {
public:
    static void describe(Schema<BannerAds>& s);

    void show();
    void hide() { ads().hideBanner(); }
    void display() { ads().displayBanner(); }

private:
    TextLabel status_;
};

}  // namespace carsim
