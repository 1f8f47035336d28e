/*
 * Joins folder and key into a path as they stand, so the key must bring its own leading slash. The
 * map of texts only backs the references that read() returns: it never saves opening the file.
 */
#include "bench/naive_save_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace carsim {

const std::string& NaiveSaveStore::read(std::string_view key) {
    const std::string path = folder_ + std::string(key);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Absence gets its own exception; any other errno, such as EACCES, becomes a
        // HandlerFailure.
        if (errno == ENOENT) throw MissingKey(key);
        throw HandlerFailure("read failed " + excerpt(key) + ": " + std::strerror(errno));
    }
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    // Map nodes do not move, so a returned reference outlives reads of other keys; the next read
    // of this key changes its text.
    auto kept = lastRead_.find(key);
    if (kept == lastRead_.end()) kept = lastRead_.emplace(std::string(key), std::string()).first;
    kept->second = std::move(text);
    return kept->second;
}

void NaiveSaveStore::write(std::string_view key, std::string_view text) {
    const std::string path = folder_ + std::string(key);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw WriteFailed(key, std::string("open: ") + std::strerror(errno));
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Taken before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!written) throw WriteFailed(key, std::string("write: ") + std::strerror(error));
}

bool NaiveSaveStore::exists(std::string_view key) {
    const std::string path = folder_ + std::string(key);
    return ::access(path.c_str(), F_OK) == 0;
}

}  // namespace carsim
