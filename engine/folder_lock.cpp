#include "engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace carsim {

FolderLock::FolderLock(const std::string& folder)
    // O_CLOEXEC: a program the game starts (a link's browser) must not keep the lock after it.
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0)
        throw std::runtime_error("cannot open the data folder " + folder + ": " + std::strerror(errno));
    int result;
    while ((result = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) return;
    const int error = errno;
    ::close(fd_);
    if (error == EWOULDBLOCK)
        throw std::runtime_error("another copy of the game is using the data folder " + folder +
                                 "; close it first (one game per data folder)");
    throw std::runtime_error("cannot lock the data folder " + folder + ": " + std::strerror(error));
}

FolderLock::~FolderLock() {
    ::close(fd_);  // releases the lock
}

}  // namespace carsim
