#pragma once
// The ad network stand-in: an in-process network that answers as a remote one would, on the main
// thread in a later frame. Each call is answered in the engine's input step of the FRAMES-th frame
// after it, with success or failure as the answers in force at the call say; answers come in the
// order of the calls. The ads it serves come from the ad catalogue (content/ads.json).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ad_catalogue.h"
#include "platform/ad_network.h"

namespace carsim {

// How the network answers the calls made from now on.
struct AdAnswers {
    bool succeed = true;
    int frames = 1;  // ≥ 1: the answer comes in the input step of the FRAMES-th frame after the call
};

// The answers that the settings choose (`adNetworkAnswers` "ok" or "fail", `adNetworkFrames` a
// whole number ≥ 1), ok after 1 frame where they say nothing; a setting that cannot stand is an error.
AdAnswers adAnswersFrom(const std::map<std::string, std::string, std::less<>>& settings);

// Where a player sees an opened interstitial (the desktop's full-window panel). It shows the ad until
// the player closes it, then calls `closed`. `ad` is the catalogue's ad it advertises, when there is one.
class AdViewer {
public:
    virtual ~AdViewer() = default;
    virtual void showInterstitial(const std::string& responseId, const CatalogueAd* ad,
                                  std::function<void()> closed) = 0;
};

class LocalAdNetwork final : public AdNetwork {
public:
    // Runs one answer (a callback of the game) as a handler named `handler` of the component that
    // made the call, or drops it when that component's scene has ended.
    using AnswerRunner = std::function<void(std::string_view handler, const std::function<void()>& answer)>;
    struct Hooks {
        const long long& frame;                            // the engine's frame count
        std::function<AnswerRunner()> caller;              // for the component that is calling now
        std::function<void(const std::string&)> openLink;  // where a click on a native ad leads
    };

    LocalAdNetwork(AdCatalogue catalogue, Hooks hooks);

    void setAnswers(AdAnswers answers) { answers_ = answers; }
    // With a viewer, an opened interstitial closes when the player closes it; without one (headless),
    // as many frames after it opened as the network took to open it.
    void setViewer(AdViewer* viewer) { viewer_ = viewer; }
    // The input step: every answer due by this frame, in the order of the calls.
    void answerDue();
    // The objects of an ended scene show no ad any more.
    void endScene() { parts_.clear(); }
    // A click on `object`: when it shows a part of a native ad, the ad's page opens.
    void clicked(const SceneObject& object);
    bool bannerOnScreen() const { return bannerOnScreen_; }

    void initialize(const std::string& appKey, std::function<void(const std::string&)> onSuccess,
                    std::function<void(const AdError&)> onFailure) override;
    void requestInterstitial(const std::string& zoneId, std::function<void(const AdModel&)> onResponse,
                             std::function<void(const AdError&)> onError) override;
    void showInterstitial(const std::string& responseId, std::function<void(const AdModel&)> onOpened,
                          std::function<void(const AdModel&)> onClosed,
                          std::function<void(const AdError&)> onError) override;
    void showBanner(const std::string& zoneId, int horizontal, int vertical,
                    std::function<void(const AdModel&)> onOpened,
                    std::function<void(const AdError&)> onError) override;
    void hideBanner() override { bannerOnScreen_ = false; }
    void displayBanner() override { bannerOnScreen_ = bannerPutUp_; }
    void requestNativeBanner(const std::string& zoneId,
                             std::function<void(const std::string&)> keepResponseId,
                             std::function<void(const AdModel&)> onResponse,
                             std::function<void(const AdError&)> onError) override;
    void showNativeBanner(const std::string& responseId, std::function<void(const NativeBannerAd&)> onOpened,
                          std::function<void(const AdError&)> onError) override;

private:
    enum class Kind { interstitial, native };
    struct FetchedAd {
        Kind kind;
        std::string zoneId;
        size_t catalogueIndex;
        bool shown = false;
    };
    struct Pending {
        long long due;
        std::function<void()> answer;  // the network's own change, then the game's callback
    };
    // What every answer is given when the call was made: its mode, and how it reaches the caller.
    struct Call {
        AdAnswers answers;
        AnswerRunner reply;
    };

    Call call() const { return {answers_, hooks_.caller()}; }
    void later(int frames, std::function<void()> answer);
    void close(const Call& c, const AdModel& model, const FetchedAd& ad,
               const std::function<void(const AdModel&)>& onClosed);
    void request(Kind kind, const std::string& zoneId, std::function<void(const std::string&)> keepResponseId,
                 std::function<void(const AdModel&)> onResponse, std::function<void(const AdError&)> onError);
    // The fetched ad of `kind` that `responseId` names, when call `c` may show it; else null, and `why`.
    FetchedAd* showable(const std::string& responseId, Kind kind, const Call& c, std::string& why);
    std::string issueResponseId() { return "ad-" + std::to_string(++responses_); }
    void registerPart(const SceneObject& part, const std::string& link);

    AdCatalogue catalogue_;
    Hooks hooks_;
    AdAnswers answers_;
    std::vector<Pending> pending_;
    std::map<std::string, FetchedAd> fetched_;
    long long responses_ = 0;
    size_t nextNativeAd_ = 0;        // native requests take the catalogue's ads in turn
    size_t nextInterstitialAd_ = 0;  // and so do interstitial ones, for the viewer
    AdViewer* viewer_ = nullptr;
    bool bannerPutUp_ = false;  // a show has put the banner on screen at least once
    bool bannerOnScreen_ = false;
    std::vector<std::pair<SceneObject, std::string>> parts_;  // each part of a shown native ad, its link
};

}  // namespace carsim
