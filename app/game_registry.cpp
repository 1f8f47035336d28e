/*
 * Hands each subsystem's registration function to the registry under its folder name; a new
 * subsystem needs its header and a line here, or its classes stay unknown to the program.
 */
#include "app/game_registry.h"
#include "ads/register.h"
#include "behaviours/register.h"
#include "flow/register.h"
#include "garage/register.h"
#include "graphics/register.h"
#include "missions/register.h"
#include "results/register.h"
#include "savegame/register.h"

namespace carsim {

void registerGame(Registry& registry) {
    registry.addFolder("savegame", registerSaveGame);
    registry.addFolder("missions", registerMissions);
    registry.addFolder("flow", registerFlow);
    registry.addFolder("garage", registerGarage);
    registry.addFolder("graphics", registerGraphics);
    registry.addFolder("results", registerResults);
    registry.addFolder("behaviours", registerBehaviours);
    registry.addFolder("ads", registerAds);
}

}  // namespace carsim
