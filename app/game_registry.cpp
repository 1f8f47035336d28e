#include "app/program.h"
#include "store/register.h"

namespace carsim {

void registerGame(Registry& registry) {
    registerStore(registry);
}

}  // namespace carsim
