/*
 * Opens a path without waiting, asks the open descriptor what it is, and reads it to the end only
 * when it is a regular file. Since fstat looks at the descriptor and not at the path, what is
 * checked is the very thing that is read. The outcome is told by the result's fields, not by an
 * exception for a file that fails.
 */
#include "session/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace carsim {
namespace {

std::string readAll(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return {};
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            // An empty string means success, so a read error is told by its text; a read that a
            // signal interrupts (EINTR) is simply tried again.
            return std::strerror(errno);
        }
    }
}

}  // namespace

RegularFile readRegularFile(const std::filesystem::path& path) {
    RegularFile file;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused once open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as missing; a path that permissions close off, say, is a problem.
        file.missing = errno == ENOENT;
        if (!file.missing) file.problem = std::strerror(errno);
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.problem = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        file.problem = "it is a folder";
    } else if (!S_ISREG(info.st_mode)) {
        file.problem = "it is not a regular file";
    } else {
        file.problem = readAll(fd, file.text);
    }
    ::close(fd);
    return file;
}

}  // namespace carsim
