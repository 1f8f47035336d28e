#pragma once
// 4 × 4 matrices for the renderer, column-major as OpenGL takes them. The scene's axes are those of the
// scene files (+X right, +Y up, +Z forward, so a left-handed frame); the view matrix turns them into
// OpenGL's right-handed eye space, which looks along −Z.
#include <array>
#include <cstddef>

#include "engine/transform.h"

namespace carsim {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    Mat4 operator*(const Mat4& other) const;
};

// A perspective projection: vertical field of view in degrees, width / height, near and far planes.
Mat4 perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);

// A parallel projection of the eye space's box ±halfWidth × ±halfHeight, from nearPlane to farPlane
// in front of the viewer: a plan, where distance does not shrink what lies farther.
Mat4 orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);

// The view from `eye` turned by `rotation` (its own +Z is where it looks, +Y its up).
Mat4 viewFrom(Vec3 eye, const Mat3& rotation);

// The rotation of a viewer at `eye` that looks at `target`, its up as close to +Y as it can be.
Mat3 lookingAt(Vec3 eye, Vec3 target);

// The matrix that makes the unit cube (−0.5 … 0.5 on each axis) into `box`.
Mat4 boxMatrix(const OrientedBox& box);

// The inverse of `m` (the identity when `m` has none): the sky finds each pixel's direction with it.
Mat4 inverse(const Mat4& m);

// The matrix that turns normals as `m` turns surfaces: the inverse transpose of its 3 × 3 part, kept
// facing outwards when `m` mirrors.
Mat3 normalMatrix(const Mat4& m);

// A turn about the object's own axes in the scene's convention (docs/scene-format.md), in radians.
Mat4 turning(Vec3 radians);

// Where `point` lands in normalized device coordinates (x, y in −1 … 1 on screen; z below −1 or
// above 1 when it is outside the near or far plane).
Vec3 project(const Mat4& viewProjection, Vec3 point);

}  // namespace carsim
