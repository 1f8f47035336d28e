#include "engine/transform.h"

#include <cmath>
#include <numbers>

#include "platform/portable_maths.h"

namespace carsim {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

struct SinCos {
    float sin, cos;
};

// In 32 bits, as the scene format gives angles. The angle is first brought within 45 degrees of a
// right angle, exactly, so that right angles come out exact and large angles lose nothing.
SinCos sinCosOfDegrees(float degrees) {
    if (degrees == 0) return {0, 1};  // the spins about one axis: the other two cost nothing
    const float turn = std::fmod(degrees, 360.0f);
    const float quarters = std::nearbyint(turn / 90.0f);
    const float radians = (turn - quarters * 90.0f) * kRadiansPerDegree;
    const float s = std::sin(radians), c = std::cos(radians);
    switch (static_cast<int>(quarters) & 3) {
        case 0:
            return {s, c};
        case 1:
            return {c, -s};
        case 2:
            return {-s, -c};
        default:
            return {-c, s};
    }
}

float component(Vec3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

}  // namespace

// Ry * Rx * Rz, multiplied out.
Mat3 Mat3::fromEuler(Vec3 d) {
    const auto [sx, cx] = sinCosOfDegrees(d.x);
    const auto [sy, cy] = sinCosOfDegrees(d.y);
    const auto [sz, cz] = sinCosOfDegrees(d.z);
    Mat3 out;
    out.m = {{{cy * cz + sy * sx * sz, sy * sx * cz - cy * sz, sy * cx},
              {cx * sz, cx * cz, -sx},
              {cy * sx * sz - sy * cz, sy * sz + cy * sx * cz, cy * cx}}};
    return out;
}

// R = Ry * Rx * Rz has -sin x in m[1][2] and cos x times (sin z, cos z) in row 1. X comes from atan2
// of the two rather than asin of one, which loses degrees near ±90 where the sine barely changes.
Vec3 Mat3::toEuler() const {
    const double sx = -static_cast<double>(m[1][2]);
    const double cx = portableLength(m[1][0], m[1][1]);
    const double x = std::atan2(sx, cx);
    double y, z;
    if (cx > 1e-6) {
        y = std::atan2(static_cast<double>(m[0][2]), static_cast<double>(m[2][2]));
        z = std::atan2(static_cast<double>(m[1][0]), static_cast<double>(m[1][1]));
    } else {  // gimbal lock: Z and Y turn about the same axis, so Z takes none of it
        y = std::atan2(-static_cast<double>(m[2][0]), static_cast<double>(m[0][0]));
        z = 0;
    }
    return {static_cast<float>(x * kDegrees), static_cast<float>(y * kDegrees),
            static_cast<float>(z * kDegrees)};
}

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
    return out;
}

Vec3 Mat3::operator*(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat3 Mat3::transposed() const {
    Mat3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.m[r][c] = m[c][r];
    return out;
}

Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Separating axis test over the 15 candidate axes of two boxes.
bool overlaps(const OrientedBox& a, const OrientedBox& b) {
    const Vec3 between = b.centre - a.centre;
    // The balls around the boxes first: apart (or touching), the boxes cannot share volume.
    const float reach = std::sqrt(dot(a.halfSize, a.halfSize)) + std::sqrt(dot(b.halfSize, b.halfSize));
    if (dot(between, between) >= reach * reach) return false;
    auto separates = [&](Vec3 axis) {
        if (dot(axis, axis) < 1e-12f) return false;  // parallel edges give no axis of their own
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += component(a.halfSize, i) * std::abs(dot(a.rotation.column(i), axis));
            rb += component(b.halfSize, i) * std::abs(dot(b.rotation.column(i), axis));
        }
        return std::abs(dot(between, axis)) >= ra + rb - 1e-6f * (ra + rb);
    };
    for (int i = 0; i < 3; ++i)
        if (separates(a.rotation.column(i)) || separates(b.rotation.column(i))) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(cross(a.rotation.column(i), b.rotation.column(j)))) return false;
    return true;
}

}  // namespace carsim
