// carsim with the components that only the engine's own tests need.
#include "app/carsim.h"
#include "tests/support/test_components.h"

int main(int argc, char** argv) {
    return carsim::carsimMain(argc, argv,
                              {.registerClasses = carsim::registerTestComponents, .commands = {}});
}
