/*
 * Turns fingers on screen targets into driving keys. `layOut` places the targets and must have
 * shown them before `press` accepts a finger; `press`, `move` and `release` then keep a map from
 * finger to target, which `held` folds into keys. Reset stands apart: a press sets a flag that
 * waits for `takeReset`.
 */
#include "desktop/touch_controls.h"

#include <algorithm>
#include <utility>

namespace carsim {

void TouchControls::layOut(const Rect& picture, bool shown) {
    if (!shown) fingers_.clear();
    shown_ = shown;
    // A target is a fifth of the picture's height (a thumb's width on a phone), at least 64 pixels.
    const int size = std::max(64, picture.height / 5), gap = std::max(8, size / 6), small = size * 3 / 5;
    // For a picture 1080 high at y 0: size 216, gap 36, small 129, bottom 828.
    const int bottom = picture.y + picture.height - gap - size, right = picture.x + picture.width - gap;
    places_ = {Place{Target::Left, {picture.x + gap, bottom, size, size}, false},
               Place{Target::Right, {picture.x + 2 * gap + size, bottom, size, size}, false},
               Place{Target::Brake, {right - 2 * size - gap, bottom, size, size}, false},
               Place{Target::Gas, {right - size, bottom, size, size}, false},
               Place{Target::Reset, {right - small, bottom - gap - small, small, small}, false}};
    // These flags are a copy for `places`, renewed here, so a press shows after the next layout.
    // Reset never reads as held, because its finger is stored without a target.
    for (Place& place : places_)
        place.held = std::any_of(fingers_.begin(), fingers_.end(),
                                 [&](const auto& finger) { return finger.second == place.target; });
}

std::optional<TouchControls::Target> TouchControls::under(SDL_Point at) const {
    for (const Place& place : places_)
        if (place.rect.contains(at.x, at.y)) return place.target;
    return std::nullopt;
}

bool TouchControls::press(SDL_FingerID finger, SDL_Point at) {
    if (!shown_) return false;
    const auto target = under(at);
    if (!target) return false;
    if (*target == Target::Reset) {
        reset_ = true;
        fingers_[finger] = std::nullopt;  // its release is ours too
    } else {
        fingers_[finger] = target;
    }
    return true;
}

// A finger that went down on reset, or on no target, stays without one however it slides. Over a
// gap or the reset button, a driving finger keeps its last target.
void TouchControls::move(SDL_FingerID finger, SDL_Point at) {
    const auto held = fingers_.find(finger);
    if (held == fingers_.end() || !held->second) return;
    // A thumb slides from one target to its neighbour (left to right, brake to gas) without lifting.
    if (const auto target = under(at); target && *target != Target::Reset) held->second = target;
}

// False for a finger that `layOut` let go of when the controls were hidden.
bool TouchControls::release(SDL_FingerID finger) {
    return fingers_.erase(finger) > 0;
}

// Fingers add up, so opposite keys can both be set.
DriveKeys TouchControls::held() const {
    DriveKeys keys;
    for (const auto& [finger, target] : fingers_) {
        if (!target) continue;
        keys.left = keys.left || *target == Target::Left;
        keys.right = keys.right || *target == Target::Right;
        keys.back = keys.back || *target == Target::Brake;  // brakes, and reverses from a stop
        keys.forward = keys.forward || *target == Target::Gas;
    }
    return keys;
}

// Several presses before one call count as a single reset.
bool TouchControls::takeReset() {
    return std::exchange(reset_, false);
}

}  // namespace carsim
