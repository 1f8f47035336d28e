#include "session/program.h"

#include "catalogue/keys.h"

namespace carsim {

Program::Program(const ProgramSetup& setup)
    : store_(setup.files, setup.dataFolder.string(), keys::isRunKey),
      own_(setup.files, setup.ownFolder.string(), keys::isRunKey),
      engine_({setup.registry, setup.library, setup.log, store_, own_, setup.settings, setup.openLink,
               setup.adCatalogue}) {}

}  // namespace carsim
