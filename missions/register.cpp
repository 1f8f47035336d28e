/*
 * Ties class names to the components that run the missions. A component with a single name is
 * added under a literal, while one that serves several missions is added as a family, from a table
 * and the column that holds its class names. SaveWin, RecordTime and the star families keep a
 * reference to their row instead of a copy, so a table must outlive the components built from it.
 */
#include "missions/register.h"

#include "missions/car_parts.h"
#include "missions/city_setup.h"
#include "missions/clock.h"
#include "missions/level_start.h"
#include "missions/mastery.h"
#include "missions/missile_warning.h"
#include "missions/progression.h"
#include "missions/record_time.h"
#include "missions/stars.h"
#include "missions/won_run.h"
#include "missions/zones.h"

namespace carsim {

void registerMissions(Registry& registry) {
    registry.add<CityVariants>("cityvariants");
    registry.add<RandomSpawn>("RANDOMSPAWN");
    registry.add<Starter>("starter");

    registry.addFamily<MissionClock>(kClockRows, &ClockRow::className);
    registry.add<PauseTime>("pausetime");

    registry.addFamily<ZoneSwitch>(kZoneSwitchRows, &SwitchRow::className);
    registry.add<StartLine>("starttriggermission1");
    registry.add<MissileWarning>("missilewarning");

    registry.addFamily<SaveWin>(kSaveWinRows, &SaveWinRow::className);

    registry.addFamily<RecordTime>(kRecordTimeRows, &RecordTimeRow::className);
    registry.addFamily<BestTimeDisplay>(kBestTimeDisplayRows, &BestTimeDisplayRow::className);
    registry.addFamily<WonRun>(kWonRunRows, &WonRunRow::className);

    registry.add<StarCounter>("collectingstarnumbering");
    // One table feeds three families, each call picking another name column of StarRow, so a
    // mission's pickup, run display and keeper agree on its number and keys.
    registry.addFamily<StarPickup>(kStarRows, &StarRow::pickupClass);
    registry.addFamily<StarRunDisplay>(kStarRows, &StarRow::runDisplayClass);
    registry.addFamily<BestStarKeeper>(kStarRows, &StarRow::keeperClass);
    registry.add<MenuStarDisplay>("starscunterofmissionsfirstmenu");

    registry.add<MissionsFullChecker>("missionsfullchecker");
    registry.addFamily<CarParts>(kCarPartsRows, &CarPartsRow::className);
}

}  // namespace carsim
