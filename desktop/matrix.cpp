/*
 * Builds the renderer's camera and object matrices and the linear algebra around them, as plain
 * functions that share no state. A projection times the view from viewFrom takes a scene point to
 * clip space, and project carries one point down that whole path on the CPU, the division by w
 * included. lookingAt yields a rotation in the form viewFrom expects. Several functions write just
 * some entries and count on a new Mat4 being the identity for the rest.
 */
#include "desktop/matrix.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace carsim {

// The product applies `other` first and this matrix second, so a chain reads from right to left:
// projection * view * model.
Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * other.at(k, column);
            product.at(row, column) = sum;
        }
    return product;
}

Mat4 perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    // Degrees × π / 360 is half the angle in radians: a field of view of 90 gives tan 45° = 1, so
    // focal is 1.
    const float focal = 1.0f / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    Mat4 p;
    // Clears the identity's diagonal: a 1 left in the last corner would be added to w, which must
    // be the distance ahead alone.
    p.m.fill(0);
    p.at(0, 0) = focal / aspect;
    p.at(1, 1) = focal;
    // With the next entry, this sends z = −nearPlane to −1 and z = −farPlane to 1 after the
    // division by w. Equal planes would divide by zero.
    p.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    p.at(3, 2) = -1;
    return p;
}

Mat4 orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
    Mat4 p;
    p.at(0, 0) = 1 / halfWidth;
    p.at(1, 1) = 1 / halfHeight;
    p.at(2, 2) = -2 / (farPlane - nearPlane);
    // With planes at 1 and 3 the row is −z − 2, so z = −1 gives −1 and z = −3 gives 1.
    p.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return p;
}

Mat4 viewFrom(Vec3 eye, const Mat3& rotation) {
    // Eye space: the viewer's right, its up, and its backward (OpenGL looks along −Z).
    const Vec3 axes[3] = {rotation.column(0), rotation.column(1), rotation.column(2) * -1.0f};
    Mat4 v;
    for (int row = 0; row < 3; ++row) {
        const Vec3 axis = axes[row];
        v.at(row, 0) = axis.x;
        v.at(row, 1) = axis.y;
        v.at(row, 2) = axis.z;
        // Undoes the eye's position along this axis. With the eye at (0, 0, 5) and no rotation the
        // third row is (0, 0, −1, 5), so a point at z = 8 comes out at −3, three units ahead.
        v.at(row, 3) = -dot(axis, eye);
    }
    return v;
}

namespace {

Vec3 normalized(Vec3 v) {
    const float length = std::sqrt(dot(v, v));
    // A zero vector has no direction, so +Z stands in; lookingAt thus looks forward when eye and
    // target coincide.
    return length > 0 ? v * (1.0f / length) : Vec3{0, 0, 1};
}

}  // namespace

Mat3 lookingAt(Vec3 eye, Vec3 target) {
    const Vec3 forward = normalized(target - eye);
    Vec3 right = cross(Vec3{0, 1, 0}, forward);  // left-handed: up × forward points right
    // Looking almost straight up or down leaves the cross product near zero, with no usable
    // direction, so +X is taken as right.
    right = dot(right, right) > 1e-8f ? normalized(right) : Vec3{1, 0, 0};
    const Vec3 up = cross(forward, right);
    Mat3 r;
    const Vec3 columns[3] = {right, up, forward};
    for (int c = 0; c < 3; ++c) {
        r.m[0][static_cast<size_t>(c)] = columns[c].x;
        r.m[1][static_cast<size_t>(c)] = columns[c].y;
        r.m[2][static_cast<size_t>(c)] = columns[c].z;
    }
    return r;
}

Mat4 boxMatrix(const OrientedBox& box) {
    Mat4 b;
    const float size[3] = {box.halfSize.x * 2, box.halfSize.y * 2, box.halfSize.z * 2};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            b.at(row, column) =
                box.rotation.m[static_cast<size_t>(row)][static_cast<size_t>(column)] * size[column];
    b.at(0, 3) = box.centre.x;
    b.at(1, 3) = box.centre.y;
    b.at(2, 3) = box.centre.z;
    return b;
}

Mat4 inverse(const Mat4& m) {
    // Gauss-Jordan on [m | I], with the largest pivot of each column.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? m.at(r, c) : (c - 4 == r ? 1.0f : 0.0f);
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // No usable pivot means the matrix is singular, or so small in scale that it is treated as
        // such.
        if (std::fabs(a[pivot][c]) < 1e-12f) return Mat4{};
        for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        const float scale = 1 / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Kept in a variable because the loop below overwrites a[r][c] itself.
            const float factor = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= factor * a[c][k];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = a[r][c + 4];
    return out;
}

Mat3 normalMatrix(const Mat4& m) {
    // The cofactors are the inverse transpose times the determinant; the determinant's sign is kept
    // out so that a mirror does not turn normals inwards.
    const auto e = [&](int r, int c) { return m.at(r % 3, c % 3); };
    Mat3 n;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            n.m[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                e(r + 1, c + 1) * e(r + 2, c + 2) - e(r + 1, c + 2) * e(r + 2, c + 1);
    const float det = m.at(0, 0) * n.m[0][0] + m.at(0, 1) * n.m[0][1] + m.at(0, 2) * n.m[0][2];
    if (det < 0)
        for (auto& row : n.m)
            for (float& v : row) v = -v;
    return n;
}

Mat4 turning(Vec3 radians) {
    constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
    const Mat3 r = Mat3::fromEuler(radians * kDegrees);
    Mat4 out;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out.at(row, column) = r.m[static_cast<size_t>(row)][static_cast<size_t>(column)];
    return out;
}

Vec3 project(const Mat4& viewProjection, Vec3 point) {
    const float in[4] = {point.x, point.y, point.z, 1};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) out[row] += viewProjection.at(row, k) * in[k];
    // Dividing by a negative w would bring a point behind the viewer back onto the screen,
    // mirrored.
    if (out[3] <= 0) return {0, 0, -2};  // behind the viewer
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

}  // namespace carsim
