/*
 * Ties the ad components to their registered class names; the native banners are added as a family
 * from the rows of kNativeBanners.
 */
#include "ads/register.h"

#include "ads/ad_startup.h"
#include "ads/banner_ads.h"
#include "ads/interstitial_ads.h"
#include "ads/native_banner.h"

namespace carsim {

void registerAds(Registry& registry) {
    registry.add<AdStartup>("connecttoadnetwork");
    registry.add<InterstitialAds>("admanager");
    registry.add<BannerAds>("bannerads");
    registry.addFamily<NativeBanner>(kNativeBanners, &NativeBannerRow::name);
}

}  // namespace carsim
