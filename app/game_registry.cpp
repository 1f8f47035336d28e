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
    registerSaveGame(registry);
    registerMissions(registry);
    registerFlow(registry);
    registerGarage(registry);
    registerGraphics(registry);
    registerResults(registry);
    registerBehaviours(registry);
    registerAds(registry);
}

}  // namespace carsim
