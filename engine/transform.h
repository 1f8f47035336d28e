#pragma once
// Rotations and boxes for the scene tree. Euler angles follow the scene file: degrees, applied about Z,
// then X, then Y (so the matrix is Ry * Rx * Rz).
#include <array>

#include "platform/vec3.h"

namespace carsim {

struct Mat3 {
    std::array<std::array<float, 3>, 3> m{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    static Mat3 fromEuler(Vec3 degrees);
    Vec3 toEuler() const;  // X in [-90, 90]
    Mat3 operator*(const Mat3& other) const;
    Vec3 operator*(Vec3 v) const;
    Mat3 transposed() const;
    Vec3 column(int i) const { return {m[0][i], m[1][i], m[2][i]}; }
};

Vec3 cross(Vec3 a, Vec3 b);

// Where an object is and how it is turned, in its parent's terms or the world's.
struct Pose {
    Vec3 position;
    Mat3 rotation;
    bool operator==(const Pose& other) const {
        return position == other.position && rotation.m == other.rotation.m;
    }
};

// A box centred on `centre`, turned by `rotation`, with half its size along each local axis.
struct OrientedBox {
    Vec3 centre;
    Mat3 rotation;
    Vec3 halfSize;
};

// True when the boxes share volume; boxes that only touch do not overlap.
bool overlaps(const OrientedBox& a, const OrientedBox& b);

}  // namespace carsim
