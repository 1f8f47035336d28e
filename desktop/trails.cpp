#include "desktop/trails.h"

#include <algorithm>
#include <cmath>

namespace carsim {
namespace {

constexpr float kSpacing = 1.0f;    // metres between puffs
constexpr float kLifetime = 1.2f;   // seconds a puff lasts
constexpr float kLongestStep = 20;  // metres: a part that moved further in one frame was put there
constexpr float kSmallestStep = 1e-3f;
constexpr float kFlame = 0.4f;  // metres: half the flame's length

float length(Vec3 v) {
    return std::sqrt(dot(v, v));
}

// A turn about the heading, different for each puff, so that the puffs do not line up as boxes.
Mat3 tumbled(int index) {
    const auto degrees = static_cast<float>((index * 47) % 90);
    return Mat3::fromEuler({degrees, degrees * 0.7f, degrees * 1.3f});
}

}  // namespace

void Trails::follow(const FrameSnapshot& scene, float realDelta) {
    if (scene.scene != scene_) trails_.clear();
    scene_ = scene.scene;
    for (const SnapshotPart& part : scene.parts) {
        if (part.car >= 0) continue;
        const auto [found, added] = trails_.try_emplace(part.look);
        Trail& trail = found->second;
        if (added) {
            trail.last = trail.lastPuff = part.box.centre;
            continue;
        }
        trail.turn = part.box.rotation;
        trail.reach = std::max({part.box.halfSize.x, part.box.halfSize.y, part.box.halfSize.z});
        move(trail, part.box.centre, realDelta);
    }
}

void Trails::move(Trail& trail, Vec3 now, float realDelta) const {
    for (Puff& puff : trail.puffs) puff.age += realDelta;
    std::erase_if(trail.puffs, [](const Puff& puff) { return puff.age > kLifetime; });
    const Vec3 step = now - trail.last;
    const float moved = length(step);
    if (moved > kLongestStep) {  // put somewhere else, not flown there
        trail.puffs.clear();
        trail.lastPuff = now;
    } else if (realDelta > 0) {
        trail.moving = moved > kSmallestStep;
        if (trail.moving) trail.heading = step * (1 / moved);
    }
    trail.last = now;
    // Puffs from its tail along the way it flew since the last one.
    for (Vec3 gap = now - trail.lastPuff; length(gap) >= kSpacing; gap = now - trail.lastPuff) {
        trail.lastPuff = trail.lastPuff + gap * (kSpacing / length(gap));
        trail.puffs.push_back({trail.lastPuff - trail.heading * trail.reach, 0});
    }
}

void Trails::addTo(DrawList& list) const {
    for (const auto& [look, trail] : trails_) {
        for (size_t i = 0; i < trail.puffs.size(); ++i) {
            const Puff& puff = trail.puffs[i];
            const float grown = puff.age / kLifetime;  // 0 new … 1 gone
            const float half = 0.15f + 0.45f * grown;
            const float grey = 0.8f + 0.2f * grown;
            list.boxes.push_back(
                {{puff.at, tumbled(static_cast<int>(i)), {half, half, half}}, {grey, grey, grey}});
        }
        if (!trail.moving) continue;
        const Vec3 behind = trail.last - trail.heading * (trail.reach + kFlame);
        list.boxes.push_back({{behind, trail.turn, {0.15f, 0.15f, kFlame}}, {1.0f, 0.6f, 0.1f}});
    }
}

}  // namespace carsim
