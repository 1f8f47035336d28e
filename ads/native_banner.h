#pragma once
// Native banner ads, laid out in the game's own panel: picture, headline, call-to-action and body.
// Two classes, "nativebanner" and "nativebanneringame"; only the first has the fetch-again button
// `DOBARE`. Each class keeps the response id of its newest fetched ad in a class-wide value, so a
// scene that starts later shows what an earlier one fetched, and the two classes never share one.
#include <array>
#include <string>
#include <string_view>

#include "platform/ad_network.h"
#include "platform/component.h"
#include "platform/registry.h"
#include "platform/text_shaper.h"

namespace carsim {

struct NativeBannerRow {
    std::string_view name;
    bool fetchesAgain;  // has the `DOBARE` action
};

inline constexpr std::array<NativeBannerRow, 2> kNativeBanners = {{
    {"nativebanner", true},
    {"nativebanneringame", false},
}};

class NativeBanner final : public Component {
public:
    // The members differ only in their actions, which describe() declares.
    explicit NativeBanner(const NativeBannerRow&) {}
    static void describe(Schema<NativeBanner>& s, const NativeBannerRow& row);

    // Shows the ad fetched before and fetches the next: the request is answered only later, so the
    // show uses the response id of an earlier request (none at the class's first start).
    void onBegin() override { requestAndShow(); }
    void requestAndShow() {
        request();
        show();
    }
    void request();
    void show();

private:
    std::string& responseId() const { return classValue("_responseId"); }
    void present(const NativeBannerAd& ad);

    TextLabel status_;
    SceneImage image_;
    TextLabel headline_;
    TextLabel callToAction_;
    TextLabel body_;
};

}  // namespace carsim
