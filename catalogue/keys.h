#pragma once
// Every save key of the game, as literal file names. A family holds its keys in mission order (index 0
// is mission 1), a column of the missions' table; no key is ever assembled from pieces.
#include <array>
#include <string_view>

#include "catalogue/missions.h"

namespace carsim::keys {

using Family = MissionColumn;

// Flow and progress.
inline constexpr std::string_view modeCode = "/stuff.txt";
inline constexpr std::string_view storyProgress = "/keepinmind.txt";
inline constexpr std::string_view cityRunProgress = "/keepinmind2.txt";

// Garage.
inline constexpr std::string_view selectedCar = "/CARSELECTED.txt";
inline constexpr std::string_view paintColour = "/color.txt";

// Settings.
inline constexpr std::string_view graphicsLevel = "/graphics.txt";
// The spelling is the file's name on disk: changing it would leave a value already saved behind
// under the old name.
inline constexpr std::string_view recommendedGraphicsLevel = "/graphicsrecomended.txt";
inline constexpr std::string_view benchmarkDone = "/graphicsbenched.txt";
inline constexpr std::string_view viewAspect = "/aspect.txt";
inline constexpr std::string_view privacyAccepted = "/privacyACCEPTED.txt";
// The name as the results board shows it: a Persian name shaped, in visual order; a Latin one as typed.
inline constexpr std::string_view playerName = "/PLAYERNAME.txt";

// The app's own data folder.
inline constexpr std::string_view saveGame = "/savegame.txt";

// Per mission: the columns of the missions' table (catalogue/missions.h).
constexpr Family keyColumn(std::string_view Mission::Keys::*key) {
    return column([key](const Mission& m) { return m.keys.*key; });
}
inline constexpr Family runTime = keyColumn(&Mission::Keys::runTime),
                        bestTime = keyColumn(&Mission::Keys::bestTime),
                        cityRunTime = keyColumn(&Mission::Keys::cityRunTime),
                        cityBestTime = keyColumn(&Mission::Keys::cityBestTime),
                        runStars = keyColumn(&Mission::Keys::runStars),
                        bestStars = keyColumn(&Mission::Keys::bestStars),
                        mastered = keyColumn(&Mission::Keys::mastered);

// Keys rewritten every frame while a run goes on: they survive a kill of the program, but skip the
// sync that makes the other keys survive a power cut too.
bool isRunKey(std::string_view key);

}  // namespace carsim::keys
