#include "session/program.h"

#include <stdexcept>
#include <string>

#include "catalogue/keys.h"
#include "flow/first_run_gate.h"
#include "platform/failure.h"

namespace carsim {
namespace {

// The data folder, made first when missing, so that it can be locked before its store starts.
std::string madeFolder(FileSystem& files, const std::filesystem::path& folder) {
    if (auto error = files.makeFolders(folder.string()); !error.empty())
        throw std::runtime_error("cannot create the save folder " + folder.string() + ": " + error);
    return folder.string();
}

}  // namespace

Program::Program(const ProgramSetup& setup)
    : lock_(madeFolder(setup.files, setup.dataFolder)),
      store_(setup.files, setup.dataFolder.string(), keys::isRunKey),
      own_(setup.files, setup.ownFolder.string(), keys::isRunKey),
      engine_({setup.registry, setup.library, setup.log, store_, own_, setup.settings, setup.openLink,
               setup.adCatalogue}) {
    // A full disk leaves the set-up as it was: the gate's key exists, the menu opens, and the next
    // start tries again.
    try {
        if (const int written = finishFirstRunSetUp(store_); written > 0)
            setup.log.write("first-run set-up finished, missing keys written: " + std::to_string(written));
    } catch (const HandlerFailure& failure) {
        setup.log.write(std::string("first-run set-up not finished: ") + failure.what());
    }
}

}  // namespace carsim
