/*
 * Holds a constant table of names, one row per mission, and a function that reads one field down
 * all of its rows. The key and scene headers hand column() a small function that picks the field,
 * and get back an array with the same index as the table. Names of one mission therefore share an
 * index across all such arrays. The rows are filled by position, so the order of the members in
 * the nested types decides what each literal means. The views point at string literals, which live
 * as long as the program, so copies of them never dangle.
 */
#pragma once
// One row per mission: every name that differs from one mission to the next, spelt as the saved data
// and the scene files spell them. The key and scene families (keys.h, scene_names.h) and the class
// tables of the missions and the flow are columns of this table, taken at compile time.
#include <array>
#include <cstddef>
#include <string_view>

namespace carsim {

// An aggregate whose members are all string views: two literals swapped in a row, or a member
// inserted here without a literal at the same place in each row, still compile and quietly shift
// the names.
struct Mission {
    // Text, not a number: it compares by characters, so "10" sorts before "2".
    std::string_view number;  // as the progress keys hold it
    // Each key starts with "/" and ends with ".txt". fieldNamedAfter() cuts one character off the
    // front and four off the back without looking at them, so "/recordmission1.txt" (19
    // characters) leaves the 14 of "recordmission1"; a key of another form would lose part of its
    // name.
    struct Keys {
        std::string_view runTime, bestTime, cityRunTime, cityBestTime, runStars, bestStars, mastered;
    } keys;
    struct Scenes {
        // levelColumn() in scene_names.h reads these two from the first eight rows, so the empty
        // names stay out of its arrays. That holds while the missions with levels come first in
        // the table and kLevels there agrees with them.
        std::string_view loadingLevel, level;  // empty for missions 9 and 10, played in the city
        // Four pairs with the level's own: in each, the loading scene comes before the scene it
        // belongs to.
        std::string_view loadingWin, win, loadingTimeUp, timeUp, loadingWaterLoss, waterLoss;
    } scenes;
    // The member of each family of classes that serves the mission. The star pick-up and run display
    // without a digit serve mission 1, and each digit is one less than its mission.
    struct Classes {
        // Only starPickup and starRunDisplay have the shifted digit. Mission 4 has
        // "rotationofstar3" and "starearning3" but "timermission4" and "missionwinstars4", so a
        // name built from the mission's number would give mission 5's star classes.
        std::string_view clock, recordTime, cityRecordTime, starPickup, starRunDisplay, bestStarKeeper;
        // These look like scene names but are separate: for mission 1 the goal zone's class and
        // the win scene are both spelt "missionwin1", while the redirect's class is
        // "loadingmissiontimeup1" and the scene is "loadingtimeup1".
        std::string_view goalZone, waterZone, timeUpRedirect;
    } classes;
};

// Sets the length of the table and of each column. With more rows than this the table does not
// compile; with fewer it does, and the rows left over hold empty names.
inline constexpr size_t kMissionCount = 10;

// The outer braces are the std::array's, the inner ones those of the plain array within it. A
// row's place is its mission number less one, so kMissions[2] is mission 3; moving a row would
// move its names in all columns.
inline constexpr std::array<Mission, kMissionCount> kMissions = {{
    {"1",
     {"/recordmission1.txt", "/recordmissionold1.txt", "/cityrecordmission1.txt",
      "/cityrecordmissionold1.txt", "/starcollectionofmission1.txt", "/starcollectionofmissionold1.txt",
      "/missionfull1.txt"},
     {"loadingmission1", "mission1", "loadingmissionwin1", "missionwin1", "loadingtimeup1", "missiontimeup1",
      "loadingmissionab1", "missionab1"},
     {"timermission1", "missionrecordtimetrigger1", "citymissionrecordtimetrigger1", "rotationofstar",
      "starearning", "missionwinstars1", "missionwin1", "triggerab1", "loadingmissiontimeup1"}},
    {"2",
     {"/recordmission2.txt", "/recordmissionold2.txt", "/cityrecordmission2.txt",
      "/cityrecordmissionold2.txt", "/starcollectionofmission2.txt", "/starcollectionofmissionold2.txt",
      "/missionfull2.txt"},
     {"loadingmission2", "mission2", "loadingmissionwin2", "missionwin2", "loadingtimeup2", "missiontimeup2",
      "loadingmissionab2", "missionab2"},
     {"timermission2", "missionrecordtimetrigger2", "citymissionrecordtimetrigger2", "rotationofstar1",
      "starearning1", "missionwinstars2", "missionwin2", "triggerab2", "loadingmissiontimeup2"}},
    {"3",
     {"/recordmission3.txt", "/recordmissionold3.txt", "/cityrecordmission3.txt",
      "/cityrecordmissionold3.txt", "/starcollectionofmission3.txt", "/starcollectionofmissionold3.txt",
      "/missionfull3.txt"},
     {"loadingmission3", "mission3", "loadingmissionwin3", "missionwin3", "loadingtimeup3", "missiontimeup3",
      "loadingmissionab3", "missionab3"},
     {"timermission3", "missionrecordtimetrigger3", "citymissionrecordtimetrigger3", "rotationofstar2",
      "starearning2", "missionwinstars3", "missionwin3", "triggerab3", "loadingmissiontimeup3"}},
    {"4",
     {"/recordmission4.txt", "/recordmissionold4.txt", "/cityrecordmission4.txt",
      "/cityrecordmissionold4.txt", "/starcollectionofmission4.txt", "/starcollectionofmissionold4.txt",
      "/missionfull4.txt"},
     {"loadingmission4", "mission4", "loadingmissionwin4", "missionwin4", "loadingtimeup4", "missiontimeup4",
      "loadingmissionab4", "missionab4"},
     {"timermission4", "missionrecordtimetrigger4", "citymissionrecordtimetrigger4", "rotationofstar3",
      "starearning3", "missionwinstars4", "missionwin4", "triggerab4", "loadingmissiontimeup4"}},
    {"5",
     {"/recordmission5.txt", "/recordmissionold5.txt", "/cityrecordmission5.txt",
      "/cityrecordmissionold5.txt", "/starcollectionofmission5.txt", "/starcollectionofmissionold5.txt",
      "/missionfull5.txt"},
     {"loadingmission5", "mission5", "loadingmissionwin5", "missionwin5", "loadingtimeup5", "missiontimeup5",
      "loadingmissionab5", "missionab5"},
     {"timermission5", "missionrecordtimetrigger5", "citymissionrecordtimetrigger5", "rotationofstar4",
      "starearning4", "missionwinstars5", "missionwin5", "triggerab5", "loadingmissiontimeup5"}},
    {"6",
     {"/recordmission6.txt", "/recordmissionold6.txt", "/cityrecordmission6.txt",
      "/cityrecordmissionold6.txt", "/starcollectionofmission6.txt", "/starcollectionofmissionold6.txt",
      "/missionfull6.txt"},
     {"loadingmission6", "mission6", "loadingmissionwin6", "missionwin6", "loadingtimeup6", "missiontimeup6",
      "loadingmissionab6", "missionab6"},
     {"timermission6", "missionrecordtimetrigger6", "citymissionrecordtimetrigger6", "rotationofstar5",
      "starearning5", "missionwinstars6", "missionwin6", "triggerab6", "loadingmissiontimeup6"}},
    {"7",
     {"/recordmission7.txt", "/recordmissionold7.txt", "/cityrecordmission7.txt",
      "/cityrecordmissionold7.txt", "/starcollectionofmission7.txt", "/starcollectionofmissionold7.txt",
      "/missionfull7.txt"},
     {"loadingmission7", "mission7", "loadingmissionwin7", "missionwin7", "loadingtimeup7", "missiontimeup7",
      "loadingmissionab7", "missionab7"},
     {"timermission7", "missionrecordtimetrigger7", "citymissionrecordtimetrigger7", "rotationofstar6",
      "starearning6", "missionwinstars7", "missionwin7", "triggerab7", "loadingmissiontimeup7"}},
    {"8",
     {"/recordmission8.txt", "/recordmissionold8.txt", "/cityrecordmission8.txt",
      "/cityrecordmissionold8.txt", "/starcollectionofmission8.txt", "/starcollectionofmissionold8.txt",
      "/missionfull8.txt"},
     {"loadingmission8", "mission8", "loadingmissionwin8", "missionwin8", "loadingtimeup8", "missiontimeup8",
      "loadingmissionab8", "missionab8"},
     {"timermission8", "missionrecordtimetrigger8", "citymissionrecordtimetrigger8", "rotationofstar7",
      "starearning7", "missionwinstars8", "missionwin8", "triggerab8", "loadingmissiontimeup8"}},
    {"9",
     {"/recordmission9.txt", "/recordmissionold9.txt", "/cityrecordmission9.txt",
      "/cityrecordmissionold9.txt", "/starcollectionofmission9.txt", "/starcollectionofmissionold9.txt",
      "/missionfull9.txt"},
     {"", "", "loadingmissionwin9", "missionwin9", "loadingtimeup9", "missiontimeup9", "loadingmissionab9",
      "missionab9"},
     {"timermission9", "missionrecordtimetrigger9", "citymissionrecordtimetrigger9", "rotationofstar8",
      "starearning8", "missionwinstars9", "missionwin9", "triggerab9", "loadingmissiontimeup9"}},
    {"10",
     {"/recordmission10.txt", "/recordmissionold10.txt", "/cityrecordmission10.txt",
      "/cityrecordmissionold10.txt", "/starcollectionofmission10.txt", "/starcollectionofmissionold10.txt",
      "/missionfull10.txt"},
     {"", "", "loadingmissionwin10", "missionwin10", "loadingtimeup10", "missiontimeup10",
      "loadingmissionab10", "missionab10"},
     {"timermission10", "missionrecordtimetrigger10", "citymissionrecordtimetrigger10", "rotationofstar9",
      "starearning9", "missionwinstars10", "missionwin10", "triggerab10", "loadingmissiontimeup10"}},
}};

// One column of the table, in mission order (index 0 is mission 1).
using MissionColumn = std::array<std::string_view, kMissionCount>;
// Calls `pick` with each row and keeps the view it returns. To fill a constexpr array, `pick` must
// itself be usable at compile time, and its view must point at something lasting, as the table's
// literals do. A pick of keys.bestTime gives "/recordmissionold1.txt" at index 0 and
// "/recordmissionold10.txt" at index 9.
template <class Pick>
constexpr MissionColumn column(Pick pick) {
    MissionColumn out{};
    // Table and result share one length, so the loop fills each entry and needs no further bounds
    // check.
    for (size_t i = 0; i < kMissionCount; ++i) out[i] = pick(kMissions[i]);
    return out;
}

}  // namespace carsim
