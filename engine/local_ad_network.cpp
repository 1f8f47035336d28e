/*
 * Answers the game's ad calls from a local catalogue, with settings deciding whether they succeed
 * and after how many frames. A call does not answer its caller directly: it queues a closure in
 * pending_ through later, and answerDue runs the closures whose frame has come. A successful
 * request records its response id in fetched_, where showInterstitial and showNativeBanner look it
 * up through showable, so those two need a fetch first; showBanner needs none. A native banner
 * also hands out a callback that fills parts_, from which clicked finds the page to open.
 */
#include "engine/local_ad_network.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace carsim {
namespace {

constexpr const char* kUnreachable = "the ad network cannot be reached";

}  // namespace

AdAnswers adAnswersFrom(const std::map<std::string, std::string, std::less<>>& settings) {
    // Null means the name is not set, and the default in AdAnswers then stands.
    const auto setting = [&settings](std::string_view name) {
        const auto it = settings.find(name);
        return it == settings.end() ? nullptr : &it->second;
    };
    AdAnswers answers;
    if (const std::string* mode = setting("adNetworkAnswers")) {
        if (*mode != "ok" && *mode != "fail")
            throw std::runtime_error("setting adNetworkAnswers must be ok or fail, not \"" + *mode + "\"");
        answers.succeed = *mode == "ok";
    }
    if (const std::string* frames = setting("adNetworkFrames")) {
        const char* end = frames->data() + frames->size();
        const auto [stop, error] = std::from_chars(frames->data(), end, answers.frames);
        // from_chars takes neither a leading space nor a plus sign, and a stop before the end
        // means that something follows the number: "3" passes, while "", " 3", "3x" and "0" throw.
        if (error != std::errc() || stop != end || answers.frames < 1)
            throw std::runtime_error("setting adNetworkFrames must be a whole number of 1 or more, not \"" +
                                     *frames + "\"");
    }
    return answers;
}

LocalAdNetwork::LocalAdNetwork(AdCatalogue catalogue, Hooks hooks)
    : catalogue_(std::move(catalogue)), hooks_(std::move(hooks)) {}

void LocalAdNetwork::later(int frames, std::function<void()> answer) {
    // The due frame is absolute: 3 frames asked for in frame 100 give 103, and the first answerDue
    // at or after that frame runs the answer.
    pending_.push_back({hooks_.frame + frames, std::move(answer)});
}

void LocalAdNetwork::answerDue() {
    // An answer may lead to a call, or schedule a close: those come in later frames.
    std::vector<std::function<void()>> due;
    std::erase_if(pending_, [&](Pending& pending) {
        if (pending.due > hooks_.frame) return false;
        due.push_back(std::move(pending.answer));
        return true;
    });
    // The answers run only once pending_ has been pruned, since they may call later, which appends
    // to it. What they add waits for another answerDue, even with a delay of 0 frames.
    for (const auto& answer : due) answer();
}

// The key is checked only for being there, and never echoed: the game must not be able to show it.
void LocalAdNetwork::initialize(const std::string& appKey, std::function<void(const std::string&)> onSuccess,
                                std::function<void(const AdError&)> onFailure) {
    const Call c = call();
    // Only this flag goes into the queued answer, so the key itself does not wait in pending_.
    const bool keyGiven = !appKey.empty();
    later(c.answers.frames, [c, keyGiven, onSuccess, onFailure] {
        // Tested before the configured outcome, so an empty key is reported as such even when the
        // network is set to fail.
        if (!keyGiven) return c.reply("onFailure", [onFailure] { onFailure({"", "no application key"}); });
        if (!c.answers.succeed) return c.reply("onFailure", [onFailure] { onFailure({"", kUnreachable}); });
        c.reply("onSuccess", [onSuccess] { onSuccess("ready"); });
    });
}

// Both kinds of fetch share this path. On failure nothing enters fetched_ and keepResponseId is
// not called, so the caller gets an id only for an ad that can be looked up.
void LocalAdNetwork::request(Kind kind, const std::string& zoneId,
                             std::function<void(const std::string&)> keepResponseId,
                             std::function<void(const AdModel&)> onResponse,
                             std::function<void(const AdError&)> onError) {
    const Call c = call();
    later(c.answers.frames, [this, c, kind, zoneId, keepResponseId, onResponse, onError] {
        // Only a native ad needs catalogue content; an interstitial is fetched even from an empty
        // catalogue.
        const bool nothingToServe = kind == Kind::native && catalogue_.empty();
        if (!c.answers.succeed || nothingToServe) {
            const AdError error{zoneId,
                                nothingToServe ? "no native ad to serve for zone " + zoneId : kUnreachable};
            return c.reply("onError", [onError, error] { onError(error); });
        }
        const AdModel model{issueResponseId(), zoneId};
        size_t ad = 0;
        size_t& next = kind == Kind::native ? nextNativeAd_ : nextInterstitialAd_;
        // Each kind goes round the catalogue with its own counter: three ads are served as 0, 1,
        // 2, 0. The emptiness test also keeps the remainder from dividing by zero.
        if (!catalogue_.empty()) ad = std::exchange(next, (next + 1) % catalogue_.size());
        // Recorded before either callback hears of the id, so showable knows it by the time the
        // caller can use it.
        fetched_[model.responseId] = {kind, zoneId, ad};
        if (keepResponseId) keepResponseId(model.responseId);  // whether or not the caller's scene lasts
        c.reply("onResponse", [onResponse, model] { onResponse(model); });
    });
}

void LocalAdNetwork::requestInterstitial(const std::string& zoneId,
                                         std::function<void(const AdModel&)> onResponse,
                                         std::function<void(const AdError&)> onError) {
    request(Kind::interstitial, zoneId, nullptr, std::move(onResponse), std::move(onError));
}

void LocalAdNetwork::requestNativeBanner(const std::string& zoneId,
                                         std::function<void(const std::string&)> keepResponseId,
                                         std::function<void(const AdModel&)> onResponse,
                                         std::function<void(const AdError&)> onError) {
    request(Kind::native, zoneId, std::move(keepResponseId), std::move(onResponse), std::move(onError));
}

// `why` must come in empty, because its being empty at the end is what marks success. On refusal
// the result is null and `why` holds the reason; an unknown id or a wrong kind is told before an
// unreachable network. Only interstitials are limited to one showing.
LocalAdNetwork::FetchedAd* LocalAdNetwork::showable(const std::string& responseId, Kind kind, const Call& c,
                                                    std::string& why) {
    const auto it = fetched_.find(responseId);
    if (it == fetched_.end() || it->second.kind != kind)
        why = "no ad was fetched for response id \"" + responseId + "\"";
    else if (kind == Kind::interstitial && it->second.shown)
        why = "the ad of response id \"" + responseId + "\" has been shown already";
    else if (!c.answers.succeed)
        why = kUnreachable;
    return why.empty() ? &it->second : nullptr;
}

void LocalAdNetwork::showInterstitial(const std::string& responseId,
                                      std::function<void(const AdModel&)> onOpened,
                                      std::function<void(const AdModel&)> onClosed,
                                      std::function<void(const AdError&)> onError) {
    const Call c = call();
    later(c.answers.frames, [this, c, responseId, onOpened, onClosed, onError] {
        std::string why;
        FetchedAd* ad = showable(responseId, Kind::interstitial, c, why);
        if (!ad) return c.reply("onError", [onError, why] { onError({"", why}); });
        // The check and this mark both happen when the answer runs, so of two shows queued for the
        // same id the second is refused.
        ad->shown = true;
        const AdModel model{responseId, ad->zoneId};
        c.reply("onOpened", [onOpened, model] { onOpened(model); });
        close(c, model, *ad, onClosed);
    });
}

void LocalAdNetwork::close(const Call& c, const AdModel& model, const FetchedAd& ad,
                           const std::function<void(const AdModel&)>& onClosed) {
    auto answer = [c, onClosed, model] { c.reply("onClosed", [onClosed, model] { onClosed(model); }); };
    // Headless, the player leaves the ad as many frames after it opened as the network took to open it.
    if (!viewer_) return later(c.answers.frames, std::move(answer));
    // An interstitial fetched from an empty catalogue carries index 0, which names no ad, so the
    // viewer is given null instead.
    const CatalogueAd* served = catalogue_.empty() ? nullptr : &catalogue_[ad.catalogueIndex];
    // The close is answered in the next input step, as every answer is.
    viewer_->showInterstitial(model.responseId, served, [this, answer] { later(0, answer); });
}

// The position codes place the banner on a real screen; headless, only being on screen counts.
void LocalAdNetwork::showBanner(const std::string& zoneId, int, int,
                                std::function<void(const AdModel&)> onOpened,
                                std::function<void(const AdError&)> onError) {
    const Call c = call();
    later(c.answers.frames, [this, c, zoneId, onOpened, onError] {
        if (!c.answers.succeed) return c.reply("onError", [onError] { onError({"", kUnreachable}); });
        bannerPutUp_ = bannerOnScreen_ = true;
        // This id is not entered in fetched_, so it cannot be used to show an ad again.
        const AdModel model{issueResponseId(), zoneId};
        c.reply("onOpened", [onOpened, model] { onOpened(model); });
    });
}

void LocalAdNetwork::showNativeBanner(const std::string& responseId,
                                      std::function<void(const NativeBannerAd&)> onOpened,
                                      std::function<void(const AdError&)> onError) {
    const Call c = call();
    later(c.answers.frames, [this, c, responseId, onOpened, onError] {
        std::string why;
        FetchedAd* ad = showable(responseId, Kind::native, c, why);
        if (!ad) return c.reply("onError", [onError, why] { onError({"", why}); });
        // The index is valid because request refuses a native fetch while the catalogue is empty.
        const CatalogueAd& served = catalogue_[ad->catalogueIndex];
        // The callback at the end holds its own copy of the link but a plain pointer to this
        // network, which must therefore outlive every copy of the ad that may still register a
        // part.
        NativeBannerAd shown{
            ad->zoneId,
            served.title,
            served.callToAction,
            served.description,
            served.landscapeImage,
            [this, link = served.link](const SceneObject& part) { registerPart(part, link); }};
        c.reply("onOpened", [onOpened, shown] { onOpened(shown); });
    });
}

void LocalAdNetwork::registerPart(const SceneObject& part, const std::string& link) {
    // Searching first keeps one entry for each part, which lets clicked stop at its first match.
    const auto it = std::ranges::find(parts_, part, &std::pair<SceneObject, std::string>::first);
    if (it == parts_.end())
        parts_.emplace_back(part, link);
    else
        it->second = link;  // a part that now shows another ad leads to that one's page
}

// An object that was never registered matches nothing, and the click is ignored.
void LocalAdNetwork::clicked(const SceneObject& object) {
    for (const auto& [part, link] : parts_)
        if (part == object) return hooks_.openLink(link);
}

}  // namespace carsim
