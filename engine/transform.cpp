#include "engine/transform.h"

#include <cmath>
#include <numbers>

namespace carsim {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

Mat3 aboutX(double r) {
    auto c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    Mat3 out;
    out.m = {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
    return out;
}
Mat3 aboutY(double r) {
    auto c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    Mat3 out;
    out.m = {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
    return out;
}
Mat3 aboutZ(double r) {
    auto c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    Mat3 out;
    out.m = {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
    return out;
}
float component(Vec3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

}  // namespace

Mat3 Mat3::fromEuler(Vec3 d) {
    return aboutY(d.y / kDegrees) * aboutX(d.x / kDegrees) * aboutZ(d.z / kDegrees);
}

// R = Ry * Rx * Rz has -sin x in m[1][2] and cos x times (sin z, cos z) in row 1. X comes from atan2
// of the two rather than asin of one, which loses degrees near ±90 where the sine barely changes.
Vec3 Mat3::toEuler() const {
    const double sx = -static_cast<double>(m[1][2]);
    const double cx = std::hypot(static_cast<double>(m[1][0]), static_cast<double>(m[1][1]));
    const double x = std::atan2(sx, cx);
    double y, z;
    if (cx > 1e-6) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {  // gimbal lock: Z and Y turn about the same axis, so Z takes none of it
        y = std::atan2(-m[2][0], m[0][0]);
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
