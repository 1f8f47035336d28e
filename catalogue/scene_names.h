#pragma once
// Every scene name of the game, as literals; families hold their members in mission order (index 0
// is mission 1). Missions 9 and 10 have no level of their own: they are played in the city.
#include <array>
#include <string_view>

namespace carsim::scenes {

using Family = std::array<std::string_view, 10>;

// Menu and cities.
inline constexpr std::string_view firstMenu = "firstmenu";
inline constexpr std::string_view loadingMenu = "loadingmenu";
inline constexpr std::string_view loadingCity = "loadingcity";
inline constexpr std::string_view city = "city-final";
inline constexpr std::string_view loadingParadise = "loadingparadise";
inline constexpr std::string_view paradise = "city";

// The levels of missions 1 to 8 and their loading screens.
inline constexpr std::array<std::string_view, 8> loadingMission = {
    "loadingmission1", "loadingmission2", "loadingmission3", "loadingmission4",
    "loadingmission5", "loadingmission6", "loadingmission7", "loadingmission8"};
inline constexpr std::array<std::string_view, 8> level = {"mission1", "mission2", "mission3", "mission4",
                                                          "mission5", "mission6", "mission7", "mission8"};

// The end of a story run: a redirect scene, then the screen.
inline constexpr Family loadingMissionWin = {"loadingmissionwin1", "loadingmissionwin2", "loadingmissionwin3",
                                             "loadingmissionwin4", "loadingmissionwin5", "loadingmissionwin6",
                                             "loadingmissionwin7", "loadingmissionwin8", "loadingmissionwin9",
                                             "loadingmissionwin10"};
inline constexpr Family missionWin = {"missionwin1", "missionwin2", "missionwin3", "missionwin4",
                                      "missionwin5", "missionwin6", "missionwin7", "missionwin8",
                                      "missionwin9", "missionwin10"};
inline constexpr Family loadingTimeUp = {
    "loadingtimeup1", "loadingtimeup2", "loadingtimeup3", "loadingtimeup4", "loadingtimeup5",
    "loadingtimeup6", "loadingtimeup7", "loadingtimeup8", "loadingtimeup9", "loadingtimeup10"};
inline constexpr Family missionTimeUp = {
    "missiontimeup1", "missiontimeup2", "missiontimeup3", "missiontimeup4", "missiontimeup5",
    "missiontimeup6", "missiontimeup7", "missiontimeup8", "missiontimeup9", "missiontimeup10"};
inline constexpr Family loadingWaterLoss = {
    "loadingmissionab1", "loadingmissionab2", "loadingmissionab3", "loadingmissionab4", "loadingmissionab5",
    "loadingmissionab6", "loadingmissionab7", "loadingmissionab8", "loadingmissionab9", "loadingmissionab10"};
inline constexpr Family waterLoss = {"missionab1", "missionab2", "missionab3", "missionab4", "missionab5",
                                     "missionab6", "missionab7", "missionab8", "missionab9", "missionab10"};

// Screens of single missions and of the city runs.
inline constexpr std::string_view cityRunWin = "loadingmissionwincity";
inline constexpr std::string_view mission1WaterLoss = "mission1abloss";
inline constexpr std::string_view mission2MissileLoss = "mission2losemoshak";
inline constexpr std::string_view mission1TimeUpLoss = "missionlosstimeup1";

}  // namespace carsim::scenes
