#pragma once
// What a car's wheels stand on: the solids, static or moving boxes. Each wheel's ray is tested exactly
// against the boxes that the broadphase finds along it; the physics library's general convex cast
// drifts by decimetres along a long road, which sinks a car into it.
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <utility>
#include <vector>

namespace carsim {

class WheelRays final : public btVehicleRaycaster {
public:
    explicit WheelRays(btCollisionWorld& world) : world_(world) {}
    // The solid the ray from `from` to `to` meets first, and where; null when it meets none. A ray
    // that starts inside a box does not meet that box.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    // The solids met since the last take, one for each ray cast (null where it met none), in order:
    // what each wheel stands on (the physics library keeps only whether it stands).
    std::vector<const btCollisionObject*> takeMet() { return std::exchange(met_, {}); }

private:
    btCollisionWorld& world_;
    std::vector<const btCollisionObject*> met_;
};

}  // namespace carsim
