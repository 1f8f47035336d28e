#pragma once
// The smoke that what flies leaves behind (mission 2's missile): a drawn part that is no car's and
// moves leaves a puff every metre or so where it passed; each puff grows and pales as it ages and is
// gone after a second, and a flame burns just behind the part while it moves. Only the picture: the
// game knows nothing of it.
#include <unordered_map>
#include <vector>

#include "desktop/world_renderer.h"
#include "engine/frame_snapshot.h"

namespace carsim {

class Trails {
public:
    // Follows the snapshot's parts after `realDelta` seconds (0 while the game stands still).
    void follow(const FrameSnapshot& scene, float realDelta);
    // Adds the puffs and flames as boxes.
    void addTo(DrawList& list) const;

private:
    struct Puff {
        Vec3 at;
        float age = 0;  // seconds
    };
    struct Trail {
        Vec3 last, lastPuff;
        Vec3 heading;     // which way it last moved, as a unit vector
        Mat3 turn;        // how the part is turned
        float reach = 0;  // its longest half side
        bool moving = false;
        std::vector<Puff> puffs;  // oldest first
    };
    void move(Trail& trail, Vec3 now, float realDelta) const;

    long long scene_ = -1;
    std::unordered_map<const ColouredBox*, Trail> trails_;  // by the part's look, which its object keeps
};

}  // namespace carsim
