/*
 * Builds the list of scene objects that go with a laid road: supports and railings for its pieces,
 * lamps and trees along it, and barriers and signs at sharp bends. One layer object serves one
 * call: it goes through the pieces, then the roadside, then the bends, and gathers everything in a
 * single JSON array. Roadside and bend models are tested with `blocked` first and dropped when the
 * place is taken, while supports and railings follow from the road's shape alone. Nothing depends
 * on a clock or a random source, so the same input gives the same objects in the same order.
 */
#include "tools/courses/scenery.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>

#include "engine/transform.h"
#include "tools/models/props.h"

namespace carsim::courses {
namespace {

constexpr Vec3 kConcrete{0.62f, 0.6f, 0.57f};
constexpr float kPillarSpacing = 12;  // metres between pairs of pillars under a long raised piece
constexpr float kClearance = 0.5f;    // a piece this far above what lies under it stands on pillars

// A fraction 0…1 that is the same for the same `n` on every run.
float jitter(std::uint32_t n) {
    // Unsigned arithmetic wraps by definition, so the mixing is well defined. An `n` of 0 gives
    // exactly 0.
    n *= 2654435761u;
    n ^= n >> 15;
    n *= 2246822519u;
    n ^= n >> 13;
    return static_cast<float>(n & 0xffffu) / 65535.0f;
}

// Turns about y as headings do: (0, 0, 1) by 90 becomes (1, 0, 0). With a negated heading it takes
// a world offset into the frame of the thing that has that heading.
Vec3 turned(Vec3 v, float heading) {
    const float a = heading * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

class SceneryLayer {
public:
    SceneryLayer(const Course& course, const Road& road, const Grounds& grounds)
        : course_(course), road_(road), grounds_(grounds) {}

    Json lay() {
        for (const Piece& piece : road_.pieces()) structure(piece);
        if (course_.scenery) roadside(*course_.scenery);
        bends();
        // Moves the list out, so a layer can lay only once.
        return std::move(objects_);
    }

private:
    void add(const std::string& kind, Vec3 position, Vec3 rotation, Json visual) {
        // Each kind is counted on its own from 1, as in Beam1, Beam2, Pillar1, so names stay
        // unique within a kind.
        Json object{{"name", kind + std::to_string(++counts_[kind])}, {"position", vector(position)}};
        if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) object["rotation"] = vector(rotation);
        object["visual"] = std::move(visual);
        objects_.push_back(std::move(object));
    }

    void concrete(const std::string& kind, Vec3 centre, Vec3 rotation, Vec3 size) {
        add(kind, centre, rotation,
            Json{{"size", vector(size)}, {"color", vector(kConcrete)}, {"surface", "concrete"}});
    }

    // A model standing on the ground at `base`, turned to `heading`, `scale` times its own size.
    void model(const std::string& kind, const std::string& file, Vec3 base, float heading, float scale) {
        const models::Bounds& b = models::propBounds(file);
        // An object's position is the middle of its box, while `base` is where the model's own
        // origin goes, so the scaled middle is added after turning it with the model.
        const Vec3 middle{-b.middle.x * scale, b.middle.y * scale, b.middle.z * scale};  // glTF's x is our −x
        add(kind, base + turned(middle, heading), {0, heading, 0},
            Json{{"size", vector(b.size * scale)},
                 {"color", vector({1, 1, 1})},
                 {"model", "models/" + file + ".glb"}});
    }

    float floorUnder(float x, float z) const {
        for (const Rect& lake : *grounds_.lakes)
            if (lake.contains(x, z)) return grounds_.waterSurface - 0.3f;
        return grounds_.groundTop;
    }

    // Pillars and a crossbeam wherever the piece stands clear of the ground or the water, and
    // railings along a bridge.
    void structure(const Piece& piece) {
        const Mat3 turn = Mat3::fromEuler(piece.rotation);
        const float half = piece.size.z / 2;
        // A piece 40 m long has 3 spans, so its supports stand 13.3 and 26.7 m from its end.
        const int spans = std::max(1, static_cast<int>(std::floor(piece.size.z / kPillarSpacing)));
        for (int i = 0; i <= spans; ++i) {
            if (spans > 1 && (i == 0 || i == spans)) continue;  // the ends rest on the next pieces
            const float z =
                spans == 1 ? 0 : -half + piece.size.z * static_cast<float>(i) / static_cast<float>(spans);
            const Vec3 under = piece.centre + turn * Vec3{0, -piece.size.y / 2, z};
            const float floor = floorUnder(under.x, under.z);
            if (under.y - floor < kClearance) continue;
            concrete("Beam", under + Vec3{0, -0.25f, 0}, piece.rotation, {piece.size.x - 0.6f, 0.5f, 0.8f});
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 foot =
                    piece.centre + turn * Vec3{side * (piece.size.x / 2 - 1), -piece.size.y / 2, z};
                // The beam takes up the 0.5 under the piece, and the pillar fills the rest: with
                // the underside at 5 and the floor at 0 it is 4.5 high, centred at 2.25. It takes
                // only the piece's heading, so it stands upright under a slope.
                const float height = foot.y - 0.5f - floor;
                if (height > 0.1f)
                    concrete("Pillar", {foot.x, floor + height / 2, foot.z}, {0, piece.rotation.y, 0},
                             {0.7f, height, 0.7f});
            }
        }
        if (!course_.road[static_cast<size_t>(piece.segment)].bridge) return;
        // Placed in the piece's own frame, so a rail follows the climb; its outer face is flush
        // with the road's edge and its foot rests on the surface.
        for (float side : {-1.0f, 1.0f})
            concrete(
                "Rail",
                piece.centre + turn * Vec3{side * (piece.size.x / 2 - 0.12f), piece.size.y / 2 + 0.45f, 0},
                piece.rotation, {0.24f, 0.9f, piece.size.z});
    }

    // True where a thing standing at (x, z) would be off the ground, in a lake or on the road.
    bool blocked(Vec3 at, float margin) const {
        // The margin widens lakes and road, but not the ground's own edge.
        if (!grounds_.ground.contains(at.x, at.z)) return true;
        for (const Rect& lake : *grounds_.lakes)
            if (lake.grown(margin).contains(at.x, at.z)) return true;
        for (const Piece& piece : road_.pieces()) {
            // In the piece's frame the test is a plain one against half its width and length.
            // Height is not looked at, so the ground under a bridge counts as blocked too.
            const Vec3 local = turned(at - piece.centre, -piece.rotation.y);
            if (std::fabs(local.x) < piece.size.x / 2 + margin &&
                std::fabs(local.z) < piece.size.z / 2 + margin)
                return true;
        }
        return false;
    }

    Vec3 onGround(float station, float offset) const {
        Vec3 p = road_.beside(station, offset, 0);
        // The road may be raised here, but what stands beside it starts from the ground.
        p.y = grounds_.groundTop;
        return p;
    }

    void roadside(const Scenery& scenery) {
        const float edge = course_.width / 2;
        // The spacing must be above 0, or the loop would never reach the road's end.
        if (scenery.lamps > 0)
            for (int i = 0; scenery.lamps * static_cast<float>(i + 1) < road_.length(); ++i) {
                const float station = scenery.lamps * static_cast<float>(i + 1), side = i % 2 ? 1.0f : -1.0f;
                const Vec3 base = onGround(station, side * (edge + 1.2f));
                // Lamps alternate, the first on the left; taking off `side` * 90 points each one's
                // forward axis across the road.
                if (!blocked(base, 0.6f))
                    model("Lamp", "city/lamp", base, road_.at(station).heading - side * 90, 1);
            }
        if (scenery.trees > 0)
            for (int i = 0; scenery.trees * static_cast<float>(i + 1) < road_.length(); ++i)
                for (float side : {-1.0f, 1.0f}) {
                    // A number of its own for each tree, so one that is blocked does not change
                    // the others; the large offsets below draw separate values for distance,
                    // heading and size.
                    const auto n = static_cast<std::uint32_t>(i * 2 + (side > 0));
                    // Keeps each tree between 0.2 and 0.8 of its stretch: with a spacing of 10 the
                    // first left tree has jitter 0 and stands at 2 m.
                    const float station =
                        scenery.trees * (static_cast<float>(i) + 0.5f + 0.6f * (jitter(n) - 0.5f));
                    const Vec3 base = onGround(station, side * (edge + 5 + 6 * jitter(n + 7919)));
                    if (!blocked(base, 2.5f))
                        model(scenery.palms ? "Palm" : "Tree", scenery.palms ? "city/palm" : "city/tree",
                              base, 360 * jitter(n + 104729), 0.8f + 0.5f * jitter(n + 1299709));
                }
    }

    // Outside each bend of 60 degrees or more, a barrier at its middle and a sign before it, facing
    // the driver.
    void bends() {
        float start = 0;
        for (const Segment& s : course_.road) {
            if (std::fabs(s.turn) >= 60) {
                // A positive turn goes right, so its outside is on the left.
                const float outside = s.turn > 0 ? -1.0f : 1.0f, edge = course_.width / 2;
                const float middle = start + s.length / 2;
                const Vec3 barrier = road_.beside(middle, outside * (edge + 1.5f), 0);
                if (!blocked(barrier, 0.3f))
                    model("Barrier", "city/barrier", barrier, road_.at(middle).heading, 1);
                // The sign stands 12 m ahead of the bend, or at the road's start when the bend
                // begins sooner.
                const float before = std::max(0.0f, start - 12);
                const Vec3 sign = road_.beside(before, outside * (edge + 1.5f), 0);
                if (!blocked(sign, 0.3f)) model("Sign", "city/sign", sign, road_.at(before).heading + 180, 1);
            }
            start += s.length;
        }
    }

    const Course& course_;
    const Road& road_;
    // `lakes` in here is dereferenced unchecked, so it must point to a list, even if an empty one.
    const Grounds& grounds_;
    Json objects_ = Json::array();
    std::map<std::string, int> counts_;
};

}  // namespace

Json layScenery(const Course& course, const Road& road, const Grounds& grounds) {
    return SceneryLayer(course, road, grounds).lay();
}

}  // namespace carsim::courses
