/*
 * Fetches and shows a full-screen ad in two separately triggered steps that meet in
 * newestFetched_: a successful request stores its ad there, and a show passes that ad's response
 * id on. The answers come through callbacks that hold `this` and write to one label per step.
 */
#include "ads/interstitial_ads.h"

#include "ads/ad_settings.h"

namespace carsim {

void InterstitialAds::describe(Schema<InterstitialAds>& s) {
    s.field("resultofconnections", &InterstitialAds::requestStatus_);
    s.field("resultofconnections2", &InterstitialAds::showStatus_);
    s.action("Request", &InterstitialAds::request);
    s.action("showad", &InterstitialAds::showAd);
}

void InterstitialAds::request() {
    // Without a zone id, adSetting throws here, so the label and the stored ad keep their values.
    ads().requestInterstitial(
        adSetting(system(), kZoneIdSetting),
        [this](const AdModel& fetched) {
            log("its ready");
            requestStatus_.setText("halle");
            newestFetched_ = fetched;
        },
        [this](const AdError&) {
            log("its fucked");
            requestStatus_.setText("fucked");
        });
}

void InterstitialAds::showAd() {
    ads().showInterstitial(
        newestFetched_.responseId,
        [this](const AdModel&) {
            log("its open");
            showStatus_.setText("showed");
        },
        [this](const AdModel&) {
            log("its closed");
            showStatus_.setText("closed");
        },
        [this](const AdError&) {
            log("its closed");
            showStatus_.setText("error");
        });
}

}  // namespace carsim
