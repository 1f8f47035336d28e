/*
 * Builds the props out of solids from Mesh and measures them. Each model function adds its shapes
 * to one mesh and passes it to single with a list of materials; the number given first to a shape
 * is an index into that list, so the two must be kept in step. propModels pairs the models with
 * their file names. propBounds looks a prop up by the same name in a table that boundsOf fills
 * once.
 */
#include "tools/models/props.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace carsim::models {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Wraps a mesh in a model with one unmoved node, which is both the root and the user of mesh 0.
Model single(std::vector<Material> materials, Mesh mesh) {
    Model model;
    model.materials = std::move(materials);
    model.meshes.push_back(std::move(mesh));
    model.nodes.push_back({"model", 0, {}, {}});
    return model;
}

// A five-pointed star facing ±Z, gold with a glow of its own.
Model star() {
    std::vector<std::array<float, 2>> outline;
    // Ten corners 36° apart, by turns 0.5 and 0.2 from the middle. Starting at 90° puts the first
    // point straight up, at (0, 0.5).
    for (int i = 0; i < 10; ++i) {
        const float angle = kPi / 2 + kPi * static_cast<float>(i) / 5;
        const float r = i % 2 ? 0.2f : 0.5f;
        outline.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    Mesh mesh;
    // prism closes its ends from the axis, which the star's inward corners need; the caps of loft
    // suit convex outlines only.
    mesh.prism(0, outline, 2, -0.06f, 0.06f, {});
    return single({{"gold", {1, 0.78f, 0.12f, 1}, 0.25f, 0.8f, {0.35f, 0.25f, 0.02f}}}, std::move(mesh));
}

// Along +Z: a painted body, a pointed head, four fins and a burning tail.
Model missile() {
    Mesh mesh;
    // Runs from z −0.8 to 0.6, where the head begins with the same radius and the same 12 sides,
    // so their corners meet.
    mesh.cylinder(0, {0, 0, -0.1f}, 2, 0.15f, 1.4f, 12);
    mesh.cone(1, {0, 0, 0}, 2, 0.15f, 0.6f, 1.0f, 12);
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 4 + kPi / 2 * static_cast<float>(i);
        // The boxes stay in line with the axes, so a fin at 45° is a block about 0.15 wide and
        // high. Without the absolute values the cosine of 135° would give −0.11 where its
        // neighbour has 0.15.
        mesh.box(2, {std::cos(a) * 0.2f, std::sin(a) * 0.2f, -0.65f},
                 {std::fabs(std::cos(a)) * 0.18f + 0.02f, std::fabs(std::sin(a)) * 0.18f + 0.02f, 0.25f});
    }
    // From z −0.83 to −0.79: it starts just inside the body, which ends at −0.8, and shows 0.03
    // behind it.
    mesh.cylinder(3, {0, 0, -0.81f}, 2, 0.1f, 0.04f, 10);
    return single({{"paint", {0.8f, 0.1f, 0.1f, 1}, 0.4f, 0.2f, {}},
                   {"head", {0.85f, 0.85f, 0.87f, 1}, 0.2f, 0.9f, {}},
                   {"fins", {0.15f, 0.15f, 0.17f, 1}, 0.6f, 0, {}},
                   {"flame", {1, 0.6f, 0.1f, 1}, 0.5f, 0, {1, 0.55f, 0.1f}}},
                  std::move(mesh));
}

// A rim on its own, its axle along X: the part's paint with dark gaps between its spokes.
Model rim() {
    Mesh mesh;
    // The dark drum reaches x ±0.13 and the spokes ±0.15, so they stand out by 0.02 on both faces.
    mesh.cylinder(1, {}, 0, 0.5f, 0.26f, 16);
    for (int i = 0; i < 6; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 6, c = std::cos(a), s = std::sin(a);
        // Turns a point given along and across the spoke by the spoke's angle, into the y and z
        // that prism expects for axis 0.
        const auto at = [&](float along, float across) {
            return std::array<float, 2>{along * c - across * s, along * s + across * c};
        };
        // The spoke starts 0.05 behind the axle because prism needs the axis within the outline.
        // Its outer corners lie about 0.484 from the axle, inside the drum's 0.5.
        mesh.prism(0, {at(-0.05f, -0.06f), at(0.48f, -0.06f), at(0.48f, 0.06f), at(-0.05f, 0.06f)}, 0, -0.15f,
                   0.15f, {});
    }
    return single(
        {{"paint", {0.8f, 0.8f, 0.8f, 1}, 0.25f, 0.9f, {}}, {"dark", {0.05f, 0.05f, 0.06f, 1}, 0.8f, 0, {}}},
        std::move(mesh));
}

// A wing across X: an airfoil outline with end plates.
Model spoiler() {
    Mesh mesh;
    // With axis 0 the pairs are (y, z): height first, then the place from back to front.
    mesh.prism(0, {{0.0f, -0.5f}, {0.4f, -0.2f}, {0.5f, 0.3f}, {0.2f, 0.5f}, {-0.4f, 0.1f}}, 0, -0.48f, 0.48f,
               {});
    // Each plate is 0.02 thick and begins where the wing ends, at 0.48, bringing the whole to a
    // width of 1.
    for (float x : {-0.49f, 0.49f}) mesh.box(1, {x, 0, 0}, {0.02f, 1, 1});
    return single(
        {{"paint", {0.1f, 0.1f, 0.11f, 1}, 0.4f, 0.1f, {}}, {"plate", {0.05f, 0.05f, 0.06f, 1}, 0.6f, 0, {}}},
        std::move(mesh));
}

// A hood scoop: a wedge rising towards its dark mouth at the front.
Model hood() {
    Mesh mesh;
    mesh.prism(0, {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.35f}, {0.3f, -0.5f}}, 0, -0.5f, 0.5f, {});
    // The mouth stands upright while the hood's front slopes back from z 0.5 at the foot to 0.35
    // at the top. Its face at z 0.44 therefore shows from about y −0.1 upwards and is buried below
    // that.
    mesh.box(1, {0, 0.05f, 0.43f}, {0.8f, 0.7f, 0.02f});
    return single({{"paint", {0.1f, 0.1f, 0.11f, 1}, 0.35f, 0.1f, {}},
                   {"mouth", {0.02f, 0.02f, 0.02f, 1}, 0.9f, 0, {}}},
                  std::move(mesh));
}

// A roof carrier: a rounded slab with ribs along it.
Model roof() {
    Mesh mesh;
    // In (y, z): the flat top lies between z −0.3 and 0.3 and falls to y 0.2 at both ends.
    mesh.prism(0, {{-0.5f, -0.45f}, {0.2f, -0.5f}, {0.5f, -0.3f}, {0.5f, 0.3f}, {0.2f, 0.5f}, {-0.5f, 0.45f}},
               0, -0.48f, 0.48f, {});
    for (float x : {-0.3f, 0.0f, 0.3f}) mesh.box(1, {x, 0.45f, 0}, {0.04f, 0.1f, 0.9f});
    return single({{"paint", {0.1f, 0.1f, 0.11f, 1}, 0.35f, 0.1f, {}},
                   {"ribs", {0.6f, 0.6f, 0.62f, 1}, 0.3f, 0.8f, {}}},
                  std::move(mesh));
}

// A nitro bottle along Z with its valve.
Model nitro() {
    Mesh mesh;
    mesh.cylinder(0, {0, 0, -0.05f}, 2, 0.5f, 0.8f, 12);
    // The shoulder continues the bottle from z 0.35 with the same radius and sides; the valve
    // starts at 0.4, inside the shoulder, so no gap opens between them.
    mesh.cone(0, {}, 2, 0.5f, 0.35f, 0.45f, 12);
    mesh.cylinder(1, {0, 0, 0.45f}, 2, 0.15f, 0.1f, 8);
    return single(
        {{"paint", {0.1f, 0.3f, 0.9f, 1}, 0.2f, 0.7f, {}}, {"valve", {0.8f, 0.8f, 0.82f, 1}, 0.2f, 1, {}}},
        std::move(mesh));
}

// Neon: a glowing frame round the car's floor.
Model neon() {
    Mesh mesh;
    mesh.box(0, {0.47f, 0, 0}, {0.06f, 1, 1});
    mesh.box(0, {-0.47f, 0, 0}, {0.06f, 1, 1});
    // The cross bars are 0.88 wide to fit exactly between the side bars, whose inner faces are at
    // x ±0.44.
    mesh.box(0, {0, 0, 0.48f}, {0.88f, 1, 0.04f});
    mesh.box(0, {0, 0, -0.48f}, {0.88f, 1, 0.04f});
    return single({{"paint", {0.2f, 0.95f, 0.95f, 1}, 0.3f, 0, {0.4f, 0.4f, 0.4f}}}, std::move(mesh));
}

const Material kBark{"bark", {0.35f, 0.24f, 0.14f, 1}, 0.9f, 0, {}};
const Material kLeaves{"leaves", {0.16f, 0.42f, 0.14f, 1}, 0.8f, 0, {}};

// A tree: a trunk under three cones of leaves.
Model tree() {
    Mesh mesh;
    mesh.cylinder(0, {0, 1, 0}, 1, 0.22f, 2, 7);
    // Each cone starts below the top of what carries it: 1.6 under the trunk's 2, 3.0 under the
    // first tip at 4.2, and 4.4 under the second at 5.4. That hides the joints.
    mesh.cone(1, {}, 1, 1.8f, 1.6f, 4.2f, 9);
    mesh.cone(1, {}, 1, 1.4f, 3.0f, 5.4f, 9);
    mesh.cone(1, {}, 1, 0.9f, 4.4f, 6.5f, 9);
    return single({kBark, kLeaves}, std::move(mesh));
}

// A palm: a leaning trunk in pieces and a crown of long leaves.
Model palm() {
    Mesh mesh;
    Vec3 at{};
    for (int i = 0; i < 5; ++i) {
        // The lean grows with each piece, from 0 to 0.48, so the trunk curves. After five pieces
        // `at` is (1.2, 5.5, 0), where the leaves are attached.
        const Vec3 next = at + Vec3{0.12f * static_cast<float>(i), 1.1f, 0};
        mesh.loft(0,
                  {at + Vec3{-0.18f, 0, -0.18f}, at + Vec3{0.18f, 0, -0.18f}, at + Vec3{0.18f, 0, 0.18f},
                   at + Vec3{-0.18f, 0, 0.18f}},
                  {next + Vec3{-0.15f, 0, -0.15f}, next + Vec3{0.15f, 0, -0.15f},
                   next + Vec3{0.15f, 0, 0.15f}, next + Vec3{-0.15f, 0, 0.15f}},
                  true);
        at = next;
    }
    for (int i = 0; i < 7; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 7, c = std::cos(a), s = std::sin(a);
        // The leaf's tip is 2.6 out and 0.9 down; `side` is level and at right angles to the
        // leaf's direction.
        const Vec3 tip = at + Vec3{c * 2.6f, -0.9f, s * 2.6f}, side{-s * 0.35f, 0, c * 0.35f};
        // Both ends are triangles with a raised middle corner, which gives the leaf a ridge. It
        // widens from 0.14 at the crown to 0.7 at the tip.
        mesh.loft(1, {at + side * 0.2f, at - side * 0.2f, at + Vec3{0, 0.12f, 0}},
                  {tip + side, tip - side, tip + Vec3{0, 0.05f, 0}}, true);
    }
    return single({kBark, {"fronds", {0.2f, 0.5f, 0.16f, 1}, 0.7f, 0, {}}}, std::move(mesh));
}

// A street lamp: a pole, an arm over the road (+Z) and a lit head.
Model lamp() {
    Mesh mesh;
    mesh.cylinder(0, {0, 3, 0}, 1, 0.09f, 6, 8);
    mesh.box(0, {0, 5.95f, 0.6f}, {0.1f, 0.1f, 1.3f});
    // The head's top at 5.91 reaches a little into the arm, whose underside is at 5.9.
    mesh.box(1, {0, 5.85f, 1.2f}, {0.3f, 0.12f, 0.5f});
    return single({{"metal", {0.3f, 0.32f, 0.34f, 1}, 0.4f, 0.7f, {}},
                   {"light", {1, 0.95f, 0.8f, 1}, 0.2f, 0, {0.9f, 0.85f, 0.6f}}},
                  std::move(mesh));
}

// A traffic cone: orange with a white band on a dark foot.
Model cone() {
    Mesh mesh;
    mesh.box(2, {0, 0.02f, 0}, {0.5f, 0.04f, 0.5f});
    mesh.cone(0, {}, 1, 0.2f, 0.04f, 0.75f, 10);
    // At the band's lower edge, y 0.33, the cone's radius is about 0.118, so a radius of 0.125
    // keeps the band outside it over its whole height.
    mesh.cylinder(1, {0, 0.38f, 0}, 1, 0.125f, 0.1f, 10);
    return single({{"orange", {1, 0.42f, 0.05f, 1}, 0.6f, 0, {}},
                   {"band", {0.95f, 0.95f, 0.95f, 1}, 0.4f, 0, {}},
                   {"foot", {0.1f, 0.1f, 0.1f, 1}, 0.8f, 0, {}}},
                  std::move(mesh));
}

// A road sign: a post with a blue board facing +Z.
Model sign() {
    Mesh mesh;
    mesh.cylinder(0, {0, 1.2f, 0}, 1, 0.05f, 2.4f, 8);
    mesh.box(1, {0, 2.3f, 0.06f}, {1.0f, 0.7f, 0.05f});
    // Sunk 0.005 into the board, whose front is at z 0.085, and standing 0.015 proud of it.
    mesh.box(2, {0, 2.3f, 0.09f}, {0.6f, 0.12f, 0.02f});
    return single({{"metal", {0.55f, 0.56f, 0.58f, 1}, 0.4f, 0.7f, {}},
                   {"board", {0.1f, 0.3f, 0.75f, 1}, 0.5f, 0, {}},
                   {"arrow", {0.95f, 0.95f, 0.95f, 1}, 0.5f, 0, {}}},
                  std::move(mesh));
}

// A barrier of red and white blocks.
Model barrier() {
    Mesh mesh;
    for (int i = 0; i < 4; ++i)
        mesh.box(i % 2, {-0.75f + 0.5f * static_cast<float>(i), 0.55f, 0}, {0.5f, 0.3f, 0.1f});
    // The posts are 0.08 deep against the blocks' 0.1, so they are hidden where they cross.
    for (float x : {-0.9f, 0.9f}) mesh.box(2, {x, 0.35f, 0}, {0.08f, 0.7f, 0.08f});
    return single({{"red", {0.8f, 0.1f, 0.08f, 1}, 0.5f, 0, {}},
                   {"white", {0.95f, 0.95f, 0.95f, 1}, 0.5f, 0, {}},
                   {"metal", {0.4f, 0.4f, 0.42f, 1}, 0.4f, 0.7f, {}}},
                  std::move(mesh));
}

}  // namespace

// Builds all the models anew at each call. The names are also the keys of propBounds.
std::vector<std::pair<std::string, Model>> propModels() {
    return {{"star", star()},         {"missile", missile()},
            {"parts/rim", rim()},     {"parts/spoiler", spoiler()},
            {"parts/hood", hood()},   {"parts/roof", roof()},
            {"parts/nitro", nitro()}, {"parts/neon", neon()},
            {"city/tree", tree()},    {"city/palm", palm()},
            {"city/lamp", lamp()},    {"city/cone", cone()},
            {"city/sign", sign()},    {"city/barrier", barrier()}};
}

Bounds boundsOf(const Model& model) {
    // The limits start the wrong way round so that the first corner replaces both; the model needs
    // at least one triangle for a meaningful result.
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const Node& node : model.nodes) {
        // A node without a mesh adds no corners.
        if (node.mesh < 0) continue;
        for (const auto& [material, p] : model.meshes[static_cast<size_t>(node.mesh)].primitives())
            for (size_t i = 0; i < p.positions.size(); i += 3) {
                // Only the node's own translation is added, no parent's, which is enough while the
                // parents stand at the origin.
                const Vec3 v =
                    Vec3{p.positions[i], p.positions[i + 1], p.positions[i + 2]} + node.translation;
                low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
                high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
            }
    }
    return {high - low, (low + high) * 0.5f};
}

const Bounds& propBounds(const std::string& name) {
    // Filled at the first call and never changed afterwards, so the references handed out stay
    // valid until the program ends.
    static const std::map<std::string, Bounds> bounds = [] {
        std::map<std::string, Bounds> all;
        for (const auto& [file, model] : propModels()) all[file] = boundsOf(model);
        return all;
    }();
    const auto found = bounds.find(name);
    if (found == bounds.end()) throw std::logic_error("no model " + name);
    return found->second;
}

}  // namespace carsim::models
