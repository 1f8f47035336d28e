#include "engine/wheel_rays.h"

#include <cmath>
#include <optional>
#include <utility>

namespace carsim {
namespace {

// A solid answers contacts and is not moved by forces: level geometry, or a mover.
const btBoxShape* solidBox(const btCollisionObject& object) {
    if (!object.hasContactResponse() || !object.isStaticOrKinematicObject() ||
        object.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return nullptr;
    return static_cast<const btBoxShape*>(object.getCollisionShape());
}

struct Hit {
    btScalar fraction;  // of the way from the ray's start to its end
    btVector3 normal;   // of the face it enters, in world terms
};

// Where the ray enters the box, by the slabs between its faces in the box's own frame.
std::optional<Hit> entry(const btCollisionObject& object, const btBoxShape& box, const btVector3& from,
                         const btVector3& to) {
    const btTransform& pose = object.getWorldTransform();
    const btVector3 start = pose.invXform(from), way = pose.invXform(to) - start;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = 1;
    btVector3 normal(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(way[axis]) < SIMD_EPSILON) {  // running along the slab: inside it or never in
            if (std::abs(start[axis]) >= half[axis]) return std::nullopt;
            continue;
        }
        btScalar near = (-half[axis] - start[axis]) / way[axis], far = (half[axis] - start[axis]) / way[axis];
        btScalar outward = -1;  // entering through the face on the axis's negative side
        if (near > far) {
            std::swap(near, far);
            outward = 1;
        }
        if (near > enter) {
            enter = near;
            normal = btVector3(0, 0, 0);
            normal[axis] = outward;
        }
        leave = std::min(leave, far);
    }
    if (enter < 0 || enter > leave) return std::nullopt;
    return Hit{enter, pose.getBasis() * normal};
}

// Tests each object whose bounds the ray crosses as the broadphase finds it, keeping the nearest hit.
struct Crossed final : btBroadphaseRayCallback {
    Crossed(const btVector3& start, const btVector3& end,
            btVehicleRaycaster::btVehicleRaycasterResult& hitResult)
        : from(start), to(end), result(hitResult) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btBoxShape* box = solidBox(object);
        const auto hit = box ? entry(object, *box, from, to) : std::nullopt;
        if (!hit || (nearest && hit->fraction >= result.m_distFraction)) return true;
        nearest = &object;
        result.m_distFraction = hit->fraction;
        result.m_hitNormalInWorld = hit->normal;
        result.m_hitPointInWorld = from.lerp(to, hit->fraction);
        return true;
    }
    const btVector3 &from, &to;
    btVehicleRaycaster::btVehicleRaycasterResult& result;
    const btCollisionObject* nearest = nullptr;
};

}  // namespace

void* WheelRays::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    Crossed crossed(from, to, result);
    world_.getBroadphase()->rayTest(from, to, crossed);
    met_.push_back(crossed.nearest);
    return const_cast<btCollisionObject*>(crossed.nearest);
}

}  // namespace carsim
