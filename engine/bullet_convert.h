#pragma once
// Our vectors and rotations to the physics library's and back. Both keep a rotation as a 3 × 3 matrix
// that turns a column vector (v' = M v) with the same rows, so the copies are element by element.
#include <btBulletDynamicsCommon.h>

#include "engine/scene.h"

namespace carsim {

inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btMatrix3x3 toBullet(const Mat3& r) {
    const auto& m = r.m;
    return {m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]};
}

inline Mat3 fromBullet(const btMatrix3x3& basis) {
    Mat3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.m[r][c] = basis[r][c];
    return out;
}

inline btTransform toBullet(const Pose& pose) {
    return btTransform(toBullet(pose.rotation), toBullet(pose.position));
}

}  // namespace carsim
