#pragma once
// Every scene name of the game, as literals; families hold their members in mission order (index 0
// is mission 1), columns of the missions' table. Missions 9 and 10 have no level of their own: they
// are played in the city.
#include <array>
#include <string_view>

#include "catalogue/missions.h"

namespace carsim::scenes {

using Family = MissionColumn;

// Missions 1 to 8, which have levels of their own.
inline constexpr size_t kLevels = 8;
template <class Pick>
constexpr std::array<std::string_view, kLevels> levelColumn(Pick pick) {
    std::array<std::string_view, kLevels> out{};
    for (size_t i = 0; i < kLevels; ++i) out[i] = pick(kMissions[i]);
    return out;
}

// Menu and cities.
inline constexpr std::string_view firstMenu = "firstmenu";
inline constexpr std::string_view loadingMenu = "loadingmenu";
inline constexpr std::string_view loadingCity = "loadingcity";
inline constexpr std::string_view city = "city-final";
inline constexpr std::string_view loadingParadise = "loadingparadise";
inline constexpr std::string_view paradise = "city";

// The levels of missions 1 to 8 and their loading screens.
inline constexpr auto loadingMission = levelColumn([](const Mission& m) { return m.scenes.loadingLevel; });
inline constexpr auto level = levelColumn([](const Mission& m) { return m.scenes.level; });

// The end of a story run: a redirect scene, then the screen.
constexpr Family sceneColumn(std::string_view Mission::Scenes::*scene) {
    return column([scene](const Mission& m) { return m.scenes.*scene; });
}
inline constexpr Family loadingMissionWin = sceneColumn(&Mission::Scenes::loadingWin),
                        missionWin = sceneColumn(&Mission::Scenes::win),
                        loadingTimeUp = sceneColumn(&Mission::Scenes::loadingTimeUp),
                        missionTimeUp = sceneColumn(&Mission::Scenes::timeUp),
                        loadingWaterLoss = sceneColumn(&Mission::Scenes::loadingWaterLoss),
                        waterLoss = sceneColumn(&Mission::Scenes::waterLoss);

// Screens of single missions and of the city runs.
inline constexpr std::string_view cityRunWin = "loadingmissionwincity";
inline constexpr std::string_view mission1WaterLoss = "mission1abloss";
inline constexpr std::string_view mission2MissileLoss = "mission2losemoshak";
inline constexpr std::string_view mission1TimeUpLoss = "missionlosstimeup1";

}  // namespace carsim::scenes
