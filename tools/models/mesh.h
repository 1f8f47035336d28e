#pragma once
// Flat-faced triangles by material, in glTF's axes (+X the model's left, +Y up, +Z its front), built
// from a few solid shapes. Every face is turned outwards from a point the caller knows to be inside
// the shape, so no shape has to get its winding right by hand.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/vec3.h"

namespace carsim::models {

struct Material {
    std::string name;  // "paint" takes the colour of the box the scene draws the model in
    std::array<float, 4> colour{1, 1, 1, 1};
    float roughness = 0.6f;
    float metallic = 0;
    Vec3 emissive;
};

// The triangles of one material: three corners each, and each corner its face's normal.
struct Primitive {
    std::vector<float> positions, normals;
};

class Mesh {
public:
    // A triangle facing away from `inside`; one of no area is left out.
    void triangle(size_t material, Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
    void quad(size_t material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside);
    void box(size_t material, Vec3 centre, Vec3 size);
    // A solid between two convex rings of the same number of corners (`from` and `to`), their ends
    // closed when `caps`.
    void loft(size_t material, const std::vector<Vec3>& from, const std::vector<Vec3>& to, bool caps);
    // A prism along `axis` (0 X, 1 Y, 2 Z) from `from` to `to` past `centre`: `outline` is a convex or
    // star-shaped outline around the centre, in the other two axes in order (y z, x z or x y).
    void prism(size_t material, const std::vector<std::array<float, 2>>& outline, int axis, float from,
               float to, Vec3 centre);
    // A cone along `axis` from a ring of `radius` at `from` to a point at `to`.
    void cone(size_t material, Vec3 centre, int axis, float radius, float from, float to, int sides);
    // A cylinder along `axis` (0 X, 1 Y, 2 Z) of `sides` faces.
    void cylinder(size_t material, Vec3 centre, int axis, float radius, float length, int sides);

    const std::map<size_t, Primitive>& primitives() const { return primitives_; }

private:
    std::map<size_t, Primitive> primitives_;  // by material, in material order
};

Vec3 centreOf(const std::vector<Vec3>& points);

}  // namespace carsim::models
