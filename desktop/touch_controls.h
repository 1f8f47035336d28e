#pragma once
// The driving controls of a phone's screen: left and right in the lower left corner, brake and gas in
// the lower right, and a small button above them that puts the car back on the road; large targets,
// drawn translucent over the picture. Each finger (or the mouse) holds the target it went down on and
// follows to another as it slides, so gas and a turn are held together. They drive player 1 alone:
// the split screen keeps its two key sets.
#include <SDL.h>

#include <array>
#include <map>
#include <optional>

#include "desktop/overlay.h"
#include "engine/key_driving.h"

namespace carsim {

class TouchControls {
public:
    enum class Target { Left, Right, Brake, Gas, Reset };
    struct Place {
        Target target;
        Rect rect;
        bool held;
    };

    // Where the targets sit, in window pixels, over the picture at `picture`; `shown` false hides
    // them and lets go of every finger.
    void layOut(const Rect& picture, bool shown);
    bool shown() const { return shown_; }
    // A finger (or the mouse) going down, sliding, coming up, in window pixels: true when it is, or
    // was, on a target (so nothing else takes it).
    bool press(SDL_FingerID finger, SDL_Point at);
    void move(SDL_FingerID finger, SDL_Point at);
    bool release(SDL_FingerID finger);
    // What the fingers hold now, as keys.
    DriveKeys held() const;
    // True once for each press of the reset button.
    bool takeReset();
    const std::array<Place, 5>& places() const { return places_; }

private:
    std::optional<Target> under(SDL_Point at) const;

    std::array<Place, 5> places_{};
    std::map<SDL_FingerID, std::optional<Target>>
        fingers_;  // each finger down on a target, and what it holds
    bool shown_ = false, reset_ = false;
};

}  // namespace carsim
