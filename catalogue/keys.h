#pragma once
// Every save key of the game, as literal file names. A family holds its ten keys in mission order
// (index 0 is mission 1); no key is ever assembled from pieces.
#include <array>
#include <string_view>

namespace carsim::keys {

using Family = std::array<std::string_view, 10>;

// Flow and progress.
inline constexpr std::string_view modeCode = "/stuff.txt";
inline constexpr std::string_view storyProgress = "/keepinmind.txt";
inline constexpr std::string_view cityRunProgress = "/keepinmind2.txt";

// Garage.
inline constexpr std::string_view selectedCar = "/CARSELECTED.txt";
inline constexpr std::string_view paintColour = "/color.txt";

// Settings.
inline constexpr std::string_view graphicsLevel = "/graphics.txt";
inline constexpr std::string_view recommendedGraphicsLevel = "/graphicsrecomended.txt";
inline constexpr std::string_view benchmarkDone = "/graphicsbenched.txt";
inline constexpr std::string_view viewAspect = "/aspect.txt";
inline constexpr std::string_view privacyAccepted = "/privacyACCEPTED.txt";
// The name as the results board shows it: a Persian name shaped, in visual order; a Latin one as typed.
inline constexpr std::string_view playerName = "/PLAYERNAME.txt";

// The app's own data folder.
inline constexpr std::string_view saveGame = "/savegame.txt";

// Per mission.
inline constexpr Family runTime = {"/recordmission1.txt", "/recordmission2.txt", "/recordmission3.txt",
                                   "/recordmission4.txt", "/recordmission5.txt", "/recordmission6.txt",
                                   "/recordmission7.txt", "/recordmission8.txt", "/recordmission9.txt",
                                   "/recordmission10.txt"};
inline constexpr Family bestTime = {
    "/recordmissionold1.txt", "/recordmissionold2.txt", "/recordmissionold3.txt", "/recordmissionold4.txt",
    "/recordmissionold5.txt", "/recordmissionold6.txt", "/recordmissionold7.txt", "/recordmissionold8.txt",
    "/recordmissionold9.txt", "/recordmissionold10.txt"};
inline constexpr Family cityRunTime = {"/cityrecordmission1.txt", "/cityrecordmission2.txt",
                                       "/cityrecordmission3.txt", "/cityrecordmission4.txt",
                                       "/cityrecordmission5.txt", "/cityrecordmission6.txt",
                                       "/cityrecordmission7.txt", "/cityrecordmission8.txt",
                                       "/cityrecordmission9.txt", "/cityrecordmission10.txt"};
inline constexpr Family cityBestTime = {"/cityrecordmissionold1.txt", "/cityrecordmissionold2.txt",
                                        "/cityrecordmissionold3.txt", "/cityrecordmissionold4.txt",
                                        "/cityrecordmissionold5.txt", "/cityrecordmissionold6.txt",
                                        "/cityrecordmissionold7.txt", "/cityrecordmissionold8.txt",
                                        "/cityrecordmissionold9.txt", "/cityrecordmissionold10.txt"};
inline constexpr Family runStars = {"/starcollectionofmission1.txt", "/starcollectionofmission2.txt",
                                    "/starcollectionofmission3.txt", "/starcollectionofmission4.txt",
                                    "/starcollectionofmission5.txt", "/starcollectionofmission6.txt",
                                    "/starcollectionofmission7.txt", "/starcollectionofmission8.txt",
                                    "/starcollectionofmission9.txt", "/starcollectionofmission10.txt"};
inline constexpr Family bestStars = {"/starcollectionofmissionold1.txt", "/starcollectionofmissionold2.txt",
                                     "/starcollectionofmissionold3.txt", "/starcollectionofmissionold4.txt",
                                     "/starcollectionofmissionold5.txt", "/starcollectionofmissionold6.txt",
                                     "/starcollectionofmissionold7.txt", "/starcollectionofmissionold8.txt",
                                     "/starcollectionofmissionold9.txt", "/starcollectionofmissionold10.txt"};
inline constexpr Family mastered = {
    "/missionfull1.txt", "/missionfull2.txt", "/missionfull3.txt", "/missionfull4.txt", "/missionfull5.txt",
    "/missionfull6.txt", "/missionfull7.txt", "/missionfull8.txt", "/missionfull9.txt", "/missionfull10.txt"};

// Keys rewritten every frame while a run goes on: they survive a kill of the program, but skip the
// sync that makes the other keys survive a power cut too.
bool isRunKey(std::string_view key);

}  // namespace carsim::keys
