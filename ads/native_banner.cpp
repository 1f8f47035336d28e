#include "ads/native_banner.h"

#include "ads/ad_settings.h"

namespace carsim {

void NativeBanner::describe(Schema<NativeBanner>& s, const NativeBannerRow& row) {
    s.field("texot", &NativeBanner::status_);
    s.field("adImage", &NativeBanner::image_);
    s.field("adHeadline", &NativeBanner::headline_);
    s.field("adCallToAction", &NativeBanner::callToAction_);
    s.field("adBody", &NativeBanner::body_);
    s.action("Request", &NativeBanner::request);
    s.action("Show", &NativeBanner::show);
    if (row.fetchesAgain) s.action("DOBARE", &NativeBanner::requestAndShow);
}

// A failed request leaves the older response id in place, so a later show can still present that ad.
// The class-wide value outlives the scene, so it takes the response id even when the answer comes after
// this scene has ended; the log line and the status go with the scene.
void NativeBanner::request() {
    ads().requestNativeBanner(
        adSetting(system(), kZoneIdSetting), [&kept = responseId()](const std::string& id) { kept = id; },
        [this](const AdModel& fetched) {
            log("On Response " + fetched.responseId);
            status_.setText("halle");
        },
        [this](const AdError& error) {
            log("Error " + error.message);
            status_.setText("error");
        });
}

void NativeBanner::show() {
    ads().showNativeBanner(
        responseId(), [this](const NativeBannerAd& ad) { present(ad); },
        [this](const AdError& error) {
            log("onError " + error.message);
            status_.setText("error dad fuck");
        });
}

// The panel takes the ad's texts shaped for display and its picture, then tells the network which of
// its objects show the ad.
void NativeBanner::present(const NativeBannerAd& ad) {
    log("onOpenAd " + ad.zoneId);
    headline_.setText(shaper().shape(ad.title, kAdTextShaping));
    callToAction_.setText(shaper().shape(ad.callToAction, kAdTextShaping));
    body_.setText(shaper().shape(ad.description, kAdTextShaping));
    image_.setPicture(ad.landscapeImage);
    for (const SceneObject& part :
         {image_.object(), headline_.object(), callToAction_.object(), body_.object()})
        ad.registerPart(part);
    status_.setText("halle inam add");
}

}  // namespace carsim
