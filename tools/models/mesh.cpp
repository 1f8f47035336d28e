/*
 * Builds solid shapes as loose triangles, grouped by material. A shape works out its corners and a
 * point inside itself, then hands them on: box and cylinder go through loft, and loft, prism and
 * cone end in triangle, directly or by way of quad. triangle alone writes to primitives_, and it
 * settles winding and normal there, so the shapes may pass corners in either direction.
 */
#include "tools/models/mesh.h"

#include <cmath>
#include <numbers>

namespace carsim::models {
namespace {

Vec3 crossOf(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

// The mean of the points, which must be at least one since their count divides.
Vec3 centreOf(const std::vector<Vec3>& points) {
    Vec3 sum;
    for (Vec3 p : points) sum = sum + p;
    return sum * (1.0f / static_cast<float>(points.size()));
}

void Mesh::triangle(size_t material, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    // The cross product is as long as twice the triangle's area, so a tiny length means corners
    // that coincide or lie in a line. Leaving before primitives_ is touched avoids a division by
    // zero and an empty entry for the material.
    Vec3 n = crossOf(b - a, c - a);
    const float length = std::sqrt(dot(n, n));
    if (length < 1e-7f) return;
    // Compares the normal with the direction from `inside` to the triangle's middle. For corners
    // (0,0,1), (0,1,1), (1,0,1) and the origin inside, n is (0,0,−1) and the product −1, so b and
    // c change places and n becomes (0,0,1). Both must turn together, or winding and normal would
    // disagree.
    if (dot(n, (a + b + c) * (1.0f / 3) - inside) < 0) {
        std::swap(b, c);
        n = n * -1.0f;
    }
    n = n * (1 / length);
    Primitive& p = primitives_[material];
    // Corners are never shared: each triangle adds nine floats to both lists, which keeps them
    // equally long.
    for (Vec3 corner : {a, b, c}) {
        p.positions.insert(p.positions.end(), {corner.x, corner.y, corner.z});
        p.normals.insert(p.normals.end(), {n.x, n.y, n.z});
    }
}

// Cut along the diagonal a–c, so the corners must come in order round the edge. A bent quad gets
// two normals.
void Mesh::quad(size_t material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
    triangle(material, a, b, c, inside);
    triangle(material, a, c, d, inside);
}

void Mesh::box(size_t material, Vec3 centre, Vec3 size) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> back, front;
    // Both rings list their corners in the same order, because loft joins equal indices.
    for (const auto& [x, y] : {std::array<float, 2>{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        back.push_back(centre + Vec3{x * h.x, y * h.y, -h.z});
        front.push_back(centre + Vec3{x * h.x, y * h.y, h.z});
    }
    loft(material, back, front, true);
}

// Corner i of one ring is joined to corner i of the other, so `to` needs as many corners as
// `from`.
void Mesh::loft(size_t material, const std::vector<Vec3>& from, const std::vector<Vec3>& to, bool caps) {
    const Vec3 inside = (centreOf(from) + centreOf(to)) * 0.5f;
    const size_t n = from.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        quad(material, from[i], from[j], to[j], to[i], inside);
    }
    if (!caps) return;
    // Each cap is a fan from corner 0, four corners giving (0,1,2) and (0,2,3); this is why the
    // rings must be convex.
    for (const auto* ring : {&from, &to})
        for (size_t i = 1; i + 1 < n; ++i) triangle(material, (*ring)[0], (*ring)[i], (*ring)[i + 1], inside);
}

namespace {

// The point `along` the axis and (u, v) across it, about `centre`.
Vec3 onAxis(Vec3 centre, int axis, float along, float u, float v) {
    return centre + (axis == 0 ? Vec3{along, u, v} : axis == 1 ? Vec3{u, along, v} : Vec3{u, v, along});
}

}  // namespace

void Mesh::prism(size_t material, const std::vector<std::array<float, 2>>& outline, int axis, float from,
                 float to, Vec3 centre) {
    const size_t n = outline.size();
    // Halfway along the axis, so that both the sides and the two ends face away from it.
    const Vec3 middle = onAxis(centre, axis, (from + to) / 2, 0, 0);
    for (size_t i = 0; i < n; ++i) {
        const auto& p = outline[i];
        const auto& q = outline[(i + 1) % n];
        const Vec3 a = onAxis(centre, axis, from, p[0], p[1]), b = onAxis(centre, axis, from, q[0], q[1]);
        const Vec3 c = onAxis(centre, axis, to, q[0], q[1]), d = onAxis(centre, axis, to, p[0], p[1]);
        quad(material, a, b, c, d, middle);
        // Each end as a fan from the axis, so star-shaped outlines close too.
        triangle(material, onAxis(centre, axis, from, 0, 0), a, b, middle);
        triangle(material, onAxis(centre, axis, to, 0, 0), d, c, middle);
    }
}

void Mesh::cone(size_t material, Vec3 centre, int axis, float radius, float from, float to, int sides) {
    const Vec3 tip = onAxis(centre, axis, to, 0, 0), base = onAxis(centre, axis, from, 0, 0);
    // Strictly between base and tip: from a point in the base's own plane the base triangles would
    // have no outward side.
    const Vec3 inside = onAxis(centre, axis, from + (to - from) * 0.25f, 0, 0);
    for (int i = 0; i < sides; ++i) {
        const auto corner = [&](int k) {
            const float angle =
                2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(sides);
            return onAxis(centre, axis, from, radius * std::cos(angle), radius * std::sin(angle));
        };
        triangle(material, corner(i), corner(i + 1), tip, inside);
        triangle(material, corner(i), corner(i + 1), base, inside);
    }
}

void Mesh::cylinder(size_t material, Vec3 centre, int axis, float radius, float length, int sides) {
    std::vector<Vec3> from, to;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        const float u = radius * std::cos(angle), v = radius * std::sin(angle);
        // The ring lies flat across the axis, and half the length is then taken off and added, so
        // `centre` is the cylinder's middle.
        const Vec3 ring = axis == 0 ? Vec3{0, u, v} : axis == 1 ? Vec3{u, 0, v} : Vec3{u, v, 0};
        const Vec3 along = axis == 0   ? Vec3{length / 2, 0, 0}
                           : axis == 1 ? Vec3{0, length / 2, 0}
                                       : Vec3{0, 0, length / 2};
        from.push_back(centre + ring - along);
        to.push_back(centre + ring + along);
    }
    loft(material, from, to, true);
}

}  // namespace carsim::models
