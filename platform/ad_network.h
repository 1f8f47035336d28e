#pragma once
// The advertising network as the game calls it. Every callback comes later, on the main thread, in a
// frame of the network's choosing, never during the call that started the operation; callbacks due to
// components of a scene that has ended are dropped.
#include <functional>
#include <string>

namespace carsim {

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
    std::string title;
    std::string callToAction;
    std::string description;
    std::string landscapeImage;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void initialize(const std::string& appKey, std::function<void(const std::string&)> onSuccess,
                            std::function<void(const AdError&)> onFailure) = 0;
    virtual void requestInterstitial(const std::string& zoneId,
                                     std::function<void(const AdModel&)> onResponse,
                                     std::function<void(const AdError&)> onError) = 0;
    virtual void showInterstitial(const std::string& responseId, std::function<void(const AdModel&)> onOpened,
                                  std::function<void(const AdModel&)> onClosed,
                                  std::function<void(const AdError&)> onError) = 0;
    virtual void showBanner(const std::string& zoneId, int horizontal, int vertical,
                            std::function<void(const AdModel&)> onOpened,
                            std::function<void(const AdError&)> onError) = 0;
    virtual void hideBanner() = 0;
    virtual void displayBanner() = 0;
    virtual void requestNativeBanner(const std::string& zoneId,
                                     std::function<void(const AdModel&)> onResponse,
                                     std::function<void(const AdError&)> onError) = 0;
    virtual void showNativeBanner(const std::string& responseId,
                                  std::function<void(const NativeBannerAd&)> onOpened,
                                  std::function<void(const AdError&)> onError) = 0;
};

}  // namespace carsim
