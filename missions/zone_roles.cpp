/*
 * Derives a class's zone role from the star rows first, then from the scene its switch row leads
 * to.
 */
#include "missions/zone_roles.h"

#include <algorithm>

#include "missions/stars.h"
#include "missions/zones.h"

namespace carsim {
namespace {

bool among(std::string_view scene, const scenes::Family& family) {
    return std::find(family.begin(), family.end(), scene) != family.end();
}

}  // namespace

std::optional<ZoneRole> zoneRole(std::string_view className) {
    for (const StarRow& row : kStarRows)
        if (row.pickupClass == className) return ZoneRole::star;
    for (const SwitchRow& row : kZoneSwitchRows) {
        if (row.className != className) continue;
        if (among(row.target, scenes::loadingMissionWin) || row.target == scenes::cityRunWin)
            return ZoneRole::goal;
        if (among(row.target, scenes::loadingWaterLoss) || row.target == scenes::mission1WaterLoss)
            return ZoneRole::water;
    }
    // Also reached by a class that has a switch row, when its target is neither a win nor a water
    // loss.
    return std::nullopt;
}

}  // namespace carsim
