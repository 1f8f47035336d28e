#include "app/program.h"
#include "flow/register.h"
#include "missions/register.h"
#include "store/register.h"

namespace carsim {

void registerGame(Registry& registry) {
    registerStore(registry);
    registerMissions(registry);
    registerFlow(registry);
}

}  // namespace carsim
