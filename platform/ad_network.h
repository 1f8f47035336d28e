#pragma once
// The advertising network as the game calls it. Every callback comes later, on the main thread, in a
// frame of the network's choosing, never during the call that started the operation; callbacks due to
// components of a scene that has ended are dropped, all but a native ad's `keepResponseId`. A callback
// runs as a handler of the component that made the call, named after its parameter (onSuccess,
// onResponse, onOpened…), and fails as one.
#include <functional>
#include <string>

#include "platform/handles.h"
#include "platform/text_shaper.h"

namespace carsim {

// How the ads' texts are shaped for a panel; `expect-shape` in session scripts checks with these.
inline constexpr ShapeOptions kAdTextShaping{.showDiacritics = false, .arabicIndicDigits = true};

struct AdModel {
    std::string responseId;
    std::string zoneId;
};

struct AdError {
    std::string zoneId;
    std::string message;
};

struct NativeBannerAd {
    std::string zoneId;
    std::string title;  // the texts in logical order, to be shaped before they are shown
    std::string callToAction;
    std::string description;
    std::string landscapeImage;  // a picture file in content/
    // Tells the network that `part` shows a part of this ad: a click on it opens the ad's page.
    std::function<void(const SceneObject& part)> registerPart;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void initialize(const std::string& appKey, std::function<void(const std::string&)> onSuccess,
                            std::function<void(const AdError&)> onFailure) = 0;
    virtual void requestInterstitial(const std::string& zoneId,
                                     std::function<void(const AdModel&)> onResponse,
                                     std::function<void(const AdError&)> onError) = 0;
    // Each fetched interstitial can be shown once: opened, then closed when the player leaves it.
    virtual void showInterstitial(const std::string& responseId, std::function<void(const AdModel&)> onOpened,
                                  std::function<void(const AdModel&)> onClosed,
                                  std::function<void(const AdError&)> onError) = 0;
    virtual void showBanner(const std::string& zoneId, int horizontal, int vertical,
                            std::function<void(const AdModel&)> onOpened,
                            std::function<void(const AdError&)> onError) = 0;
    // At once: the standard banner leaves the screen / comes back, if a show ever put it up.
    virtual void hideBanner() = 0;
    virtual void displayBanner() = 0;
    // A success first hands the response id to `keepResponseId`, also when the caller's scene has ended
    // (so it may touch only what outlives scenes, such as a class-wide value), then runs `onResponse`.
    virtual void requestNativeBanner(const std::string& zoneId,
                                     std::function<void(const std::string&)> keepResponseId,
                                     std::function<void(const AdModel&)> onResponse,
                                     std::function<void(const AdError&)> onError) = 0;
    // A fetched native ad can be shown any number of times.
    virtual void showNativeBanner(const std::string& responseId,
                                  std::function<void(const NativeBannerAd&)> onOpened,
                                  std::function<void(const AdError&)> onError) = 0;
};

}  // namespace carsim
