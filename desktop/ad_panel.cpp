/*
 * Keeps opened ads in a queue and shows the one at its front. Each draw adds real time to that ad
 * and, once the close button is due, places it; pointer() and key() then test against what draw()
 * left behind. Closing takes the ad off the queue and runs its callback, and the next in line
 * starts its own wait.
 */
#include "desktop/ad_panel.h"

#include <algorithm>

namespace carsim {
namespace {

constexpr const char* kAdvert = "تبلیغ";  // "advertisement"
constexpr const char* kClose = "بستن";    // "close"
constexpr Colour kBackground{0.03f, 0.04f, 0.06f, 1};
constexpr Colour kTag{1.0f, 0.85f, 0.42f, 1};
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kAction{0.15f, 0.4f, 0.72f, 1};
constexpr Colour kCloseButton{0.25f, 0.27f, 0.3f, 1};

}  // namespace

// The ad is copied into the queue, so `ad` need not outlive the call; null leads draw() to show
// the bare word instead.
void AdPanel::showInterstitial(const std::string& responseId, const CatalogueAd* ad,
                               std::function<void()> closed) {
    log_("interstitial " + responseId + " on screen");
    shown_.push_back({responseId, ad ? std::optional(*ad) : std::nullopt, std::move(closed)});
}

void AdPanel::close() {
    // The ad leaves the queue before its callback runs, so the callback can open another, and
    // open() no longer counts this one.
    Shown done = std::move(shown_.front());
    shown_.pop_front();
    pressedClose_ = false;
    log_("interstitial " + done.responseId + " closed by the player");
    done.closed();
}

bool AdPanel::pointer(SDL_Point at, bool down) {
    if (!open()) return false;
    // The time grows in draw(), which places the button in the same call, so an offered button has
    // a current rectangle.
    const bool onClose = offered() && close_.contains(at.x, at.y);
    // Closing takes a press and a release both on the button; sliding off it before letting go
    // leaves the ad open.
    if (down)
        pressedClose_ = onClose;
    else if (pressedClose_ && onClose)
        close();
    return true;
}

bool AdPanel::key(SDL_Keycode key) {
    if (!open()) return false;
    if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && offered()) close();
    return true;
}

std::optional<Rect> AdPanel::closeButton() const {
    return offered() ? std::optional(close_) : std::nullopt;
}

void AdPanel::drawText(Overlay& overlay, const std::string& shaped, int size, int centreX, int top,
                       Colour colour) {
    const TextTexture& text = texts_.get(shaped, size);
    overlay.texture(text.id, {centreX - text.width / 2, top, text.width, text.height}, colour);
}

// The picture large in the upper part, the title, the text and the call to action under it.
void AdPanel::drawAd(Overlay& overlay, const CatalogueAd& ad, const Rect& area,
                     const BidiTextShaper& shaper) {
    const int h = area.height, middle = area.x + area.width / 2;
    if (const Picture& picture = pictures_.get(ad.landscapeImage); picture.texture) {
        const int most = h * 52 / 100;
        // Fits the picture into 52% of the height and 80% of the width, keeping its shape. In a
        // 1280x720 window a 1200x600 picture could be 512 high by width, but is held to 374, and
        // so is 748 wide.
        const int height = std::min(most, area.width * 8 / 10 * picture.height / std::max(1, picture.width));
        const int width = height * picture.width / std::max(1, picture.height);
        overlay.texture(picture.texture, {middle - width / 2, area.y + h * 12 / 100, width, height});
    }
    drawText(overlay, shaper.shape(ad.title, kAdTextShaping), h / 14, middle, area.y + h * 66 / 100, kWhite);
    drawText(overlay, shaper.shape(ad.description, kAdTextShaping), h / 26, middle, area.y + h * 76 / 100,
             kWhite);
    const TextTexture& action = texts_.get(shaper.shape(ad.callToAction, kAdTextShaping), h / 26);
    // The box grows from its caption: at a height of 720 it reaches 24 pixels past the text on
    // each side and 6 above and below.
    const Rect button{middle - action.width / 2 - h / 30, area.y + h * 84 / 100, action.width + h / 15,
                      action.height + h / 60};
    overlay.fill(button, kAction);
    overlay.texture(action.id, {middle - action.width / 2, button.y + h / 120, action.width, action.height});
}

void AdPanel::draw(Overlay& overlay, Resolution window, const BidiTextShaper& shaper, float realDelta) {
    if (!open()) return;
    Shown& shown = shown_.front();
    shown.seconds += realDelta;
    const Rect area{0, 0, window.width, window.height};
    const int h = area.height, margin = std::max(4, h / 40);
    overlay.fill(area, kBackground);
    if (shown.ad)
        drawAd(overlay, *shown.ad, area, shaper);
    else
        drawText(overlay, shaper.shape(kAdvert, ShapeOptions{}), h / 8, area.width / 2, h * 2 / 5, kWhite);
    // The tag, small in the top left corner; the close button in the top right, once it is offered.
    const TextTexture& tag = texts_.get(shaper.shape(kAdvert, ShapeOptions{}), std::max(10, h / 36));
    overlay.fill({margin, margin, tag.width + margin, tag.height}, kTag);
    overlay.texture(tag.id, {margin + margin / 2, margin, tag.width, tag.height}, {0.1f, 0.1f, 0.12f, 1});
    if (!offered()) return;
    const TextTexture& label = texts_.get(shaper.shape(kClose, ShapeOptions{}), std::max(12, h / 24));
    // Kept for pointer() as well as drawn. With a window 1280x720 and a label 60 wide, the margin
    // is 18, so the button is 96 wide and runs from 1166 to 1262.
    close_ = {area.width - margin - label.width - 2 * margin, margin, label.width + 2 * margin,
              label.height + margin};
    overlay.fill(close_, kCloseButton);
    overlay.texture(label.id, {close_.x + margin, close_.y + margin / 2, label.width, label.height}, kWhite);
}

}  // namespace carsim
