#pragma once
// What a desktop session tells whoever records it: each frame's real delta, and the player's input in
// the order it reaches the engine, the drive input included. `carsim play --record` writes it down as a
// session script.
#include <string>

#include "engine/drive_input.h"

namespace carsim {

class SessionObserver {
public:
    virtual ~SessionObserver() = default;
    virtual void frame(float realDelta) = 0;  // a frame of this real delta is about to run
    // The objects by their paths, as a session script names them.
    virtual void pressed(const std::string& button) = 0;
    virtual void wentBack() = 0;  // the player's Back, which led somewhere
    virtual void typed(const std::string& input, const std::string& text) = 0;  // the entry's whole new text
    // A player's drive input changed; it holds from the coming frame on.
    virtual void drove(size_t player, const DriveInput& input) = 0;
};

}  // namespace carsim
