#include "missions/register.h"

#include "missions/car_parts.h"
#include "missions/city_setup.h"
#include "missions/clock.h"
#include "missions/level_start.h"
#include "missions/mastery.h"
#include "missions/progression.h"
#include "missions/record_time.h"
#include "missions/stars.h"
#include "missions/zones.h"

namespace carsim {
namespace {

// Registers every member of a family whose members differ only in their row.
template <class T, class Row, size_t N>
void addFamily(Registry& registry, const std::array<Row, N>& rows, std::string_view Row::*name) {
    for (const Row& row : rows)
        registry.add<T>(std::string(row.*name), [&row] { return std::make_unique<T>(row); });
}

// Registers every member of a family whose members also name some fields after their row.
template <class T, class Row, size_t N>
void addNamedFamily(Registry& registry, const std::array<Row, N>& rows, std::string_view Row::*name) {
    for (const Row& row : rows) registry.addMember<T>(std::string(row.*name), row);
}

}  // namespace

void registerMissions(Registry& registry) {
    registry.add<CityVariants>("cityvariants");
    registry.add<RandomSpawn>("RANDOMSPAWN");
    registry.add<Starter>("starter");

    addFamily<MissionClock>(registry, kClockRows, &ClockRow::className);
    registry.add<PauseTime>("pausetime");

    addFamily<ZoneSwitch>(registry, kZoneSwitchRows, &SwitchRow::className);
    registry.add<BeginSwitch>(std::string(kBeginSwitchRow.className),
                              [] { return std::make_unique<BeginSwitch>(kBeginSwitchRow); });
    registry.add<StartLine>("starttriggermission1");

    addFamily<SaveWin>(registry, kSaveWinRows, &SaveWinRow::className);

    addNamedFamily<RecordTime>(registry, kRecordTimeRows, &RecordTimeRow::className);
    addNamedFamily<BestTimeDisplay>(registry, kBestTimeDisplayRows, &BestTimeDisplayRow::className);

    registry.add<StarCounter>("collectingstarnumbering");
    addFamily<StarPickup>(registry, kStarRows, &StarRow::pickupClass);
    addNamedFamily<StarRunDisplay>(registry, kStarRows, &StarRow::runDisplayClass);
    addNamedFamily<BestStarKeeper>(registry, kStarRows, &StarRow::keeperClass);
    registry.add<MenuStarDisplay>("starscunterofmissionsfirstmenu");

    registry.add<MissionsFullChecker>("missionsfullchecker");
    addFamily<CarParts>(registry, kCarPartsRows, &CarPartsRow::className);
}

}  // namespace carsim
