#include "engine/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace carsim {

namespace {

// The error text of the call that just failed; read errno before anything else can change it.
std::string failure(const char* call) {
    return std::string(call) + ": " + std::strerror(errno);
}

// Closes `fd`, keeping `error` when there already is one. A close that reports EINTR has still
// released the descriptor on Linux, so it is not retried.
std::string closeFile(int fd, std::string error) {
    if (::close(fd) != 0 && errno != EINTR && error.empty()) return failure("close");
    return error;
}

std::string writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return failure("write");
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return {};
}

std::string readAll(int fd, std::string& text) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failure("read");
        }
        if (got == 0) return {};
        text.append(buffer, static_cast<size_t>(got));
    }
}

std::string makeFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0777) == 0) return {};
    if (errno != EEXIST) return failure("mkdir");
    // Something has that name already, which is fine when it is a folder.
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return {};
    errno = ENOTDIR;
    return failure("mkdir");
}

}  // namespace

std::string PosixFileSystem::readFile(const std::string& path, std::string& text, bool& missing) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    missing = fd < 0 && errno == ENOENT;
    if (fd < 0) return failure("open");
    return closeFile(fd, readAll(fd, text));
}

std::string PosixFileSystem::writeFile(const std::string& path, const std::string& text, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failure("open");
    auto error = writeAll(fd, text);
    if (error.empty() && sync && ::fsync(fd) != 0) error = failure("fsync");
    return closeFile(fd, std::move(error));
}

// Swapping the two names and then removing the old text is as atomic as a rename over the key, but a
// rename over an existing file makes the file system flush the new data first, which a run key that
// is rewritten every frame must not wait for. Where the key does not exist yet, a rename it is.
std::string PosixFileSystem::rename(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        return ::unlink(from.c_str()) == 0 ? "" : failure("unlink");
    }
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) return failure("rename");
    return ::rename(from.c_str(), to.c_str()) == 0 ? "" : failure("rename");
}

std::string PosixFileSystem::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? "" : failure("unlink");
}

std::string PosixFileSystem::syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("open");
    std::string error = ::fsync(fd) == 0 ? "" : failure("fsync");
    return closeFile(fd, std::move(error));
}

std::string PosixFileSystem::makeFolders(const std::string& folder) {
    // Every parent first, then the folder itself; a trailing "/" names no further folder.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        if (auto error = makeFolder(folder.substr(0, slash)); !error.empty()) return error;
    }
    if (folder.empty() || folder.back() == '/') return {};
    return makeFolder(folder);
}

std::string PosixFileSystem::listFolder(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return failure("opendir");
    std::string error;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) error = failure("readdir");
            break;
        }
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return error;
}

bool PosixFileSystem::exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace carsim
