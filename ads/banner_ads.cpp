#include "ads/banner_ads.h"

#include "ads/ad_settings.h"

namespace carsim {
namespace {

// Where the network places the banner on the screen, as the game has always asked for it.
constexpr int kHorizontalPosition = 5;
constexpr int kVerticalPosition = 2;

}  // namespace

void BannerAds::describe(Schema<BannerAds>& s) {
    s.field("resultofconnections", &BannerAds::status_);
    s.action("Show", &BannerAds::show);
    s.action("hide", &BannerAds::hide);
    s.action("display", &BannerAds::display);
}

void BannerAds::show() {
    ads().showBanner(
        adSetting(system(), kZoneIdSetting), kHorizontalPosition, kVerticalPosition,
        [this](const AdModel&) {
            log("its ready");
            status_.setText("halle");
        },
        [this](const AdError&) {
            log("its fucked");
            status_.setText("fucked");
        });
}

}  // namespace carsim
