/*
 * Builds a car's meshes, materials and node tree from a short list of measurements. The body is
 * lofted through rings made from the side sections, and the cabin, arches, bumpers and lights are
 * then placed from those same sections, so a changed section carries its fittings along. One wheel
 * mesh is built about its own centre and shared by four nodes. Heights are measured from the
 * ground at 0, z runs from the rear to the front, and x is positive on the car's left. The
 * sections must be sorted from rear to front, and the special variant needs at least two of them.
 */
#include "tools/models/cars.h"

#include "tools/models/props.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace carsim::models {
namespace {

// These values are positions in the list that materials() returns, so both must keep the same
// order; an entry added to one alone shifts the colours of those after it.
enum Materials : size_t {
    kPaint,
    kGlass,
    kTrim,
    kTyre,
    kRim,
    kGoldRim,
    kHeadlight,
    kTaillight,
    kStripe,
    kChrome
};

std::vector<Material> materials(const CarDescription& car) {
    return {
        {"paint", {0.95f, 0.95f, 0.95f, 1}, 0.3f, 0.1f, {}},
        {"glass", {0.08f, 0.1f, 0.13f, 1}, 0.05f, 0, {}},
        {"trim", {0.07f, 0.07f, 0.08f, 1}, 0.7f, 0, {}},
        {"tyre", {0.04f, 0.04f, 0.04f, 1}, 0.9f, 0, {}},
        {"rim", {0.75f, 0.76f, 0.78f, 1}, 0.3f, 0.8f, {}},
        {"gold rim", {0.85f, 0.65f, 0.2f, 1}, 0.25f, 0.9f, {}},
        {"headlight", {0.95f, 0.95f, 0.9f, 1}, 0.1f, 0, {0.8f, 0.8f, 0.7f}},
        {"tail light", {0.7f, 0.05f, 0.05f, 1}, 0.2f, 0, {0.5f, 0.02f, 0.02f}},
        {"stripe", {car.stripes[0], car.stripes[1], car.stripes[2], 1}, 0.35f, 0, {}},
        {"chrome", {0.8f, 0.8f, 0.82f, 1}, 0.15f, 1, {}},
    };
}

constexpr float kTyreWidth = 0.22f;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The body's top at `z`, between the sections around it.
float topAt(const CarDescription& car, float z) {
    // Beyond either end the nearest section's top holds. Between sections it is interpolated: with
    // tops of 0.8 at z -1 and 1.0 at z 1, z 0.5 is three quarters of the way and gives 0.95. The
    // divisor cannot be 0, because z is already known to lie past the previous section.
    const auto& s = car.body;
    if (z <= s.front()[0]) return s.front()[2];
    for (size_t i = 1; i < s.size(); ++i)
        if (z <= s[i][0]) return lerp(s[i - 1][2], s[i][2], (z - s[i - 1][0]) / (s[i][0] - s[i - 1][0]));
    return s.back()[2];
}

// A section's ring: a rounded box outline, narrower at the bottom and at the shoulders.
std::vector<Vec3> ring(const CarDescription& car, const std::array<float, 4>& s) {
    // With a width of 1.7, a share of 1, a bottom of 0.3 and a top of 0.9, the half width is 0.85
    // and the widest part runs from y 0.45 to 0.78, drawn in to 0.731 at the top.
    const float half = car.width / 2 * s[3], bottom = s[1], top = s[2], h = top - bottom;
    const float shape[4][2] = {{0.93f, 0}, {1, 0.25f}, {1, 0.8f}, {0.86f, 1}};
    std::vector<Vec3> points;
    for (const auto& p : shape) points.push_back({half * p[0], bottom + h * p[1], s[0]});
    // The right side is walked downwards so that the eight points go round the outline in one
    // direction. Every ring has the same count and order, which lets the loft join point to point.
    for (int i = 3; i >= 0; --i) points.push_back({-half * shape[i][0], bottom + h * shape[i][1], s[0]});
    return points;
}

// A window: the face's corners drawn in towards its middle, a little outside it.
void pane(Mesh& mesh, std::array<Vec3, 4> corners, float margin, Vec3 inside) {
    const Vec3 middle = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    const Vec3 out = middle - inside;
    // The lift is 0.02 long whatever the size of the cabin, and keeps the glass from lying in the
    // same plane as the paint behind it. It points away from the inside point, so it is only
    // roughly square to the face.
    const Vec3 lift = out * (0.02f / std::sqrt(dot(out, out)));
    // A margin of 0.1 moves each corner a tenth of the way to the middle, leaving a painted frame
    // around the glass.
    for (Vec3& c : corners) c = c + (middle - c) * margin + lift;
    mesh.quad(kGlass, corners[0], corners[1], corners[2], corners[3], inside);
}

void cabin(Mesh& mesh, const CarDescription& car) {
    // At 0.84 the cabin's foot stays just within the body's top edge, which ring() puts at 0.86 of
    // the half width for a section with a share of 1.
    const float baseHalf = car.width / 2 * 0.84f, roofHalf = car.width / 2 * car.roofWidth;
    // The foot is sunk 0.02 into the body so that no gap shows along the joint.
    const float rearY = topAt(car, car.rearBase) - 0.02f, frontY = topAt(car, car.frontBase) - 0.02f;
    // Rear left, rear right, front right, front left (glTF's +X is the left).
    const std::array<Vec3, 4> base = {
        Vec3{baseHalf, rearY, car.rearBase}, Vec3{-baseHalf, rearY, car.rearBase},
        Vec3{-baseHalf, frontY, car.frontBase}, Vec3{baseHalf, frontY, car.frontBase}};
    const std::array<Vec3, 4> roof = {
        Vec3{roofHalf, car.roof, car.roofRear}, Vec3{-roofHalf, car.roof, car.roofRear},
        Vec3{-roofHalf, car.roof, car.roofFront}, Vec3{roofHalf, car.roof, car.roofFront}};
    // Opposite corners cancel in x, so this point lies on the car's middle plane, between the foot
    // and the roof.
    const Vec3 inside = (base[0] + base[2] + roof[0] + roof[2]) * 0.25f;
    // Corner i and its neighbour j make one wall; the modulo closes the loop from front left back
    // to rear left. The same numbering in base and roof is what keeps the walls from twisting.
    for (size_t i = 0; i < 4; ++i) {
        const size_t j = (i + 1) % 4;
        mesh.quad(kPaint, base[i], base[j], roof[j], roof[i], inside);
    }
    mesh.quad(kPaint, roof[0], roof[1], roof[2], roof[3], inside);
    // The windscreen and the rear window, then each side in two panes parted by the middle pillar.
    pane(mesh, {base[2], base[3], roof[3], roof[2]}, 0.1f, inside);
    pane(mesh, {base[0], base[1], roof[1], roof[0]}, 0.12f, inside);
    // The pairs are the rear and front corners of the left side, then of the right.
    for (const auto& [a, b] : {std::array<size_t, 2>{0, 3}, {1, 2}}) {
        const Vec3 baseMiddle = (base[a] + base[b]) * 0.5f, roofMiddle = (roof[a] + roof[b]) * 0.5f;
        pane(mesh, {base[a], baseMiddle, roofMiddle, roof[a]}, 0.14f, inside);
        pane(mesh, {baseMiddle, base[b], roof[b], roofMiddle}, 0.14f, inside);
    }
    if (car.roofRails)
        for (float side : {-1.0f, 1.0f})
            mesh.box(kTrim, {side * roofHalf * 0.85f, car.roof + 0.04f, (car.roofRear + car.roofFront) / 2},
                     {0.05f, 0.06f, (car.roofFront - car.roofRear) * 0.9f});
    // Mirrors, at the front of the side windows.
    for (float side : {-1.0f, 1.0f})
        mesh.box(kPaint, {side * (car.width / 2 + 0.06f), frontY + 0.12f, car.frontBase - 0.15f},
                 {0.14f, 0.1f, 0.12f});
}

// An arch over each wheel: a black half ring standing out from the body's side.
void arches(Mesh& mesh, const CarDescription& car, float outset) {
    constexpr int kPieces = 8;
    for (float z : {car.wheelbase / 2, -car.wheelbase / 2})
        for (float side : {-1.0f, 1.0f}) {
            // The arch starts 0.03 inside the body's side, so it is rooted in the paint, and ends
            // outset beyond it. The tyre's outer face stands 0.02 out, just covered by the plain
            // car's 0.03.
            const float x0 = side * (car.width / 2 - 0.03f), x1 = side * (car.width / 2 + outset);
            const float inner = car.wheelRadius + 0.03f, outer = car.wheelRadius + 0.1f;
            for (int k = 0; k < kPieces; ++k) {
                std::vector<Vec3> rings[2];
                for (int e = 0; e < 2; ++e) {
                    // The angle runs from 0 to a half turn, from the front of the wheel over its
                    // top to the rear, in eight steps of 22.5 degrees. Piece k ends at the angle
                    // where piece k + 1 begins, so the pieces meet.
                    const float angle = std::numbers::pi_v<float> * static_cast<float>(k + e) / kPieces;
                    const float c = std::cos(angle), s = std::sin(angle);
                    const Vec3 centre{0, car.wheelRadius, z};
                    rings[e] = {
                        centre + Vec3{x0, s * inner, c * inner}, centre + Vec3{x0, s * outer, c * outer},
                        centre + Vec3{x1, s * outer, c * outer}, centre + Vec3{x1, s * inner, c * inner}};
                }
                mesh.loft(kTrim, rings[0], rings[1], true);
            }
        }
}

void ends(Mesh& mesh, const CarDescription& car) {
    const auto& rear = car.body.front();
    const auto& front = car.body.back();
    const float width = car.width * 0.97f;
    // The bumper is 0.2 deep and centred 0.06 behind the nose, so it stands out 0.04; the rear one
    // mirrors it.
    mesh.box(kTrim, {0, front[1] + 0.1f, front[0] - 0.06f}, {width * front[3], 0.18f, 0.2f});
    mesh.box(kTrim, {0, rear[1] + 0.1f, rear[0] + 0.06f}, {width * rear[3], 0.18f, 0.2f});
    mesh.box(kTrim, {0, front[2] - 0.14f, front[0] + 0.005f},
             {car.width * 0.36f, 0.12f, 0.04f});  // the grille
    for (float side : {-1.0f, 1.0f}) {
        // Lamps are set in from the section's own half width, not the car's, so they follow a
        // tapered nose or tail.
        const float x = side * (car.width / 2 * front[3] - 0.26f);
        mesh.box(kHeadlight, {x, front[2] - 0.12f, front[0] + 0.01f}, {0.3f, 0.1f, 0.04f});
        mesh.box(kTaillight, {side * (car.width / 2 * rear[3] - 0.22f), rear[2] - 0.12f, rear[0] - 0.01f},
                 {0.28f, 0.1f, 0.04f});
    }
    mesh.box(kChrome, {0, rear[1] + 0.28f, rear[0] - 0.01f}, {0.4f, 0.1f, 0.02f});  // the plate
}

// The special's extras: a wing on two posts, stripes along the top, skirts along the sills.
void specialParts(Mesh& mesh, const CarDescription& car) {
    const auto& rear = car.body.front();
    // The deck is sampled where the wing stands, 0.3 ahead of the tail, so the posts start at the
    // body's surface there and reach up to the wing.
    const float deck = topAt(car, rear[0] + 0.3f);
    mesh.box(kTrim, {0, deck + car.wing, rear[0] + 0.3f}, {car.width * 0.86f, 0.05f, 0.3f});
    for (float side : {-1.0f, 1.0f})
        mesh.box(kTrim, {side * car.width * 0.3f, deck + car.wing / 2, rear[0] + 0.32f},
                 {0.05f, car.wing, 0.12f});
    // One strip a side is laid over each pair of sections, 0.006 above the paint so that the two
    // surfaces do not coincide. The strips run on under the cabin, which is why the roof gets its
    // own pair below.
    for (size_t i = 1; i < car.body.size(); ++i) {
        const auto &a = car.body[i - 1], &b = car.body[i];
        for (float side : {-1.0f, 1.0f}) {
            const float x0 = side * 0.1f, x1 = side * 0.26f;
            const Vec3 inside{0, a[1], (a[0] + b[0]) / 2};
            mesh.quad(kStripe, {x0, a[2] + 0.006f, a[0]}, {x1, a[2] + 0.006f, a[0]},
                      {x1, b[2] + 0.006f, b[0]}, {x0, b[2] + 0.006f, b[0]}, inside);
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * 0.1f, x1 = side * 0.26f, y = car.roof + 0.006f;
        mesh.quad(kStripe, {x0, y, car.roofRear}, {x1, y, car.roofRear}, {x1, y, car.roofFront},
                  {x0, y, car.roofFront}, Vec3{0, car.roof - 0.3f, (car.roofRear + car.roofFront) / 2});
    }
    // The sill height comes from the second section, as the rearmost may be raised. With a
    // wheelbase of 2.5 and a radius of 0.3 the skirt is 1.65 long and stops 0.125 short of each
    // wheel.
    const float sill = car.body[1][1];
    for (float side : {-1.0f, 1.0f})
        mesh.box(kTrim, {side * (car.width / 2 + 0.01f), sill + 0.05f, 0},
                 {0.06f, 0.1f, car.wheelbase - 2 * car.wheelRadius - 0.25f});
}

// A wheel around its own centre: the tyre, the rim's disc and its spokes on both faces.
Mesh wheel(const CarDescription& car, bool special) {
    Mesh mesh;
    const float r = car.wheelRadius;
    mesh.cylinder(kTyre, {}, 0, r, kTyreWidth, 16);
    const size_t rim = special ? kGoldRim : kRim;
    // Each part is wider than the one before: the tyre 0.22, the disc 0.23, the spokes 0.244 and
    // the hub 0.25. This makes each show in front of the last on both faces without sharing a
    // plane.
    mesh.cylinder(kTrim, {}, 0, r * 0.66f, kTyreWidth + 0.01f, 16);
    const int spokes = special ? 6 : 5;
    const float spokeWidth = special ? 0.035f : 0.05f;
    for (int i = 0; i < spokes; ++i) {
        const float angle =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(spokes);
        const float c = std::cos(angle), s = std::sin(angle);
        // Turns a point given along and across the spoke by the spoke's angle; six spokes stand 60
        // degrees apart, five 72.
        const auto at = [&](float along, float across) {
            return std::array<float, 2>{along * c - across * s, along * s + across * c};
        };
        mesh.prism(rim,
                   {at(-0.04f, -spokeWidth), at(r * 0.64f, -spokeWidth), at(r * 0.64f, spokeWidth),
                    at(-0.04f, spokeWidth)},
                   0, -kTyreWidth / 2 - 0.012f, kTyreWidth / 2 + 0.012f, {});
    }
    mesh.cylinder(rim, {}, 0, r * 0.12f, kTyreWidth + 0.03f, 8);  // the hub
    return mesh;
}

Mesh body(const CarDescription& car, bool special) {
    Mesh mesh;
    // The last argument is true just for the pieces that hold the body's rearmost or foremost
    // section.
    for (size_t i = 1; i < car.body.size(); ++i)
        mesh.loft(kPaint, ring(car, car.body[i - 1]), ring(car, car.body[i]),
                  i == 1 || i + 1 == car.body.size());
    cabin(mesh, car);
    arches(mesh, car, special ? 0.06f : 0.03f);
    ends(mesh, car);
    if (special) specialParts(mesh, car);
    return mesh;
}

}  // namespace

Model carModel(const CarDescription& car, bool special) {
    Model model;
    model.materials = materials(car);
    model.meshes = {body(car, special), wheel(car, special)};
    // For a width of 1.7 this is 0.76, which puts the tyre's outer face at 0.87, 0.02 beyond the
    // body's side.
    const float track = car.width / 2 - kTyreWidth / 2 + 0.02f;
    // The children are indices into nodes, so the body must be pushed next and the four wheels
    // after it. The -1 marks a node with no mesh; 0 and 1 below are the body and the wheel in
    // meshes.
    model.nodes.push_back({"car", -1, {}, {1, 2, 3, 4, 5}});
    model.nodes.push_back({"body", 0, {}, {}});
    const struct {
        const char* name;
        float x, z;
    } wheels[] = {{"wheelFL", track, car.wheelbase / 2},
                  {"wheelFR", -track, car.wheelbase / 2},
                  {"wheelRL", track, -car.wheelbase / 2},
                  {"wheelRR", -track, -car.wheelbase / 2}};
    // Raising the centre by the radius rests the tyres on y 0.
    for (const auto& w : wheels) model.nodes.push_back({w.name, 1, {w.x, car.wheelRadius, w.z}, {}});
    return model;
}

Vec3 carSize(const CarDescription& car, bool special) {
    // Builds the whole model to measure it, so wings, mirrors and arches count; call it once and
    // keep the result where speed matters.
    return boundsOf(carModel(car, special)).size;
}

}  // namespace carsim::models
