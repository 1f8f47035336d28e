/*
 * Answers each intercepted write with the ENOSPC text while full_ is set, otherwise with an empty
 * verdict.
 */
#include "engine/switchable_disk.h"

#include <cerrno>
#include <cstring>

namespace carsim {

FileSystemFilter::Verdict SwitchableDisk::intercept(FileCall call, const std::string&, const std::string&) {
    if (full_ && call == FileCall::write) return {std::string("write: ") + std::strerror(ENOSPC)};
    return {};
}

}  // namespace carsim
