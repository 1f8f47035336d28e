#pragma once
// An opened interstitial as a player meets it: over the whole window, a dark panel with the ad's
// picture and texts (or only «تبلیغ» when the network names no ad of the catalogue), a small «تبلیغ»
// tag, and the close button «بستن», offered after two seconds of real time, as ads do. A click or a
// touch on it, Escape or the phone's back key closes the ad; while it is open, the panel takes every
// press, so nothing under it is pressed.
#include <SDL.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "desktop/overlay.h"
#include "desktop/pictures.h"
#include "desktop/text.h"
#include "engine/bidi_text_shaper.h"
#include "engine/local_ad_network.h"
#include "platform/services.h"

namespace carsim {

class AdPanel final : public AdViewer {
public:
    static constexpr float kCloseDelay = 2;  // real seconds before «بستن» is offered

    AdPanel(TextTextures& texts, Pictures& pictures, std::function<void(const std::string&)> log)
        : texts_(texts), pictures_(pictures), log_(std::move(log)) {}

    void showInterstitial(const std::string& responseId, const CatalogueAd* ad,
                          std::function<void()> closed) override;

    bool open() const { return !shown_.empty(); }
    // Draws the ad that is open, if any, over the whole window, `realDelta` seconds after the last time.
    void draw(Overlay& overlay, Resolution window, const BidiTextShaper& shaper, float realDelta);
    // A finger or the mouse going down or up at `at`: true when the panel took it (while it is open).
    bool pointer(SDL_Point at, bool down);
    // A key: true when the panel took it (every key while it is open); Escape and Back close the ad.
    bool key(SDL_Keycode key);
    // Where «بستن» was drawn last, once it is offered.
    std::optional<Rect> closeButton() const;

private:
    struct Shown {
        std::string responseId;
        std::optional<CatalogueAd> ad;
        std::function<void()> closed;
        float seconds = 0;  // open this long, in real time
    };

    bool offered() const { return open() && shown_.front().seconds >= kCloseDelay; }
    void close();
    void drawText(Overlay& overlay, const std::string& shaped, int size, int centreX, int top, Colour colour);
    void drawAd(Overlay& overlay, const CatalogueAd& ad, const Rect& area, const BidiTextShaper& shaper);

    TextTextures& texts_;
    Pictures& pictures_;
    std::function<void(const std::string&)> log_;
    std::deque<Shown> shown_;  // the one on screen first; a show while one is open waits for it
    Rect close_;
    bool pressedClose_ = false;  // the press that went down on «بستن» closes the ad when it comes up
};

}  // namespace carsim
