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

constexpr std::string_view notRegular = "not a regular file";

std::string tooLarge(size_t limit) {
    return "larger than " + std::to_string(limit) + " bytes";
}

// Closes `fd`, keeping `error` when there already is one. A close that reports EINTR has still
// released the descriptor on Linux, so it is not retried.
std::string closeFile(int fd, std::string error) {
    if (::close(fd) != 0 && errno != EINTR && error.empty()) return failure("close");
    return error;
}

// Reads to the end, refusing a file that grows past `limit` while it is read.
std::string readAll(int fd, size_t limit, std::string& text) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failure("read");
        }
        if (got == 0) return {};
        if (text.size() + static_cast<size_t>(got) > limit) return tooLarge(limit);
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

std::string PosixFileSystem::readFile(const std::string& path, size_t limit, std::string& text,
                                      bool& missing) {
    text.clear();
    // O_NONBLOCK: opening a pipe would wait for a writer; O_NOFOLLOW: a link could lead anywhere.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    missing = fd < 0 && errno == ENOENT;
    if (fd < 0) return errno == ELOOP ? "open: " + std::string(notRegular) : failure("open");
    struct stat info {};
    if (::fstat(fd, &info) != 0) return closeFile(fd, failure("fstat"));
    if (!S_ISREG(info.st_mode)) return closeFile(fd, "open: " + std::string(notRegular));
    if (static_cast<size_t>(info.st_size) > limit) return closeFile(fd, tooLarge(limit));
    return closeFile(fd, readAll(fd, limit, text));
}

std::string PosixFileSystem::create(const std::string& path, File& file, bool& taken) {
    // O_EXCL: never an existing file, nor a link planted under the name (O_NOFOLLOW says it twice).
    file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    taken = file < 0 && errno == EEXIST;
    return file < 0 ? failure("open") : "";
}

std::string PosixFileSystem::write(File file, size_t offset, std::string_view data, size_t& written) {
    for (;;) {
        const ssize_t done = ::pwrite(file, data.data(), data.size(), static_cast<off_t>(offset));
        if (done > 0) {
            written = static_cast<size_t>(done);
            return {};
        }
        if (done == 0) return "write: nothing written";
        if (errno != EINTR) return failure("write");
    }
}

// A cut to a size other than zero: ext4 flushes a file cut to nothing when it is closed, which is
// what makes reopening a kept temporary file with O_TRUNC slow.
std::string PosixFileSystem::truncate(File file, size_t size) {
    for (;;) {
        if (::ftruncate(file, static_cast<off_t>(size)) == 0) return {};
        if (errno != EINTR) return failure("ftruncate");
    }
}

std::string PosixFileSystem::sync(File file) {
    return ::fsync(file) == 0 ? "" : failure("fsync");
}

std::string PosixFileSystem::close(File file) {
    return closeFile(file, {});
}

// Exchanging the two names, the old file then waiting under the temporary name for its removal or
// its reuse, is as atomic as a rename over the key; but a rename over an existing file makes ext4
// flush the new data first, which a run key that is rewritten every frame must not wait for.
std::string PosixFileSystem::replace(const std::string& from, const std::string& to, bool& exchanged) {
    exchanged = false;
    struct stat target {};
    if (::lstat(to.c_str(), &target) != 0) {
        if (errno != ENOENT) return failure("stat");
        // Nothing to exchange with. A plain rename, which refuses a folder made in the meantime.
        return ::rename(from.c_str(), to.c_str()) == 0 ? "" : failure("rename");
    }
    // An exchange would move a folder, a pipe or a link under the temporary name.
    if (!S_ISREG(target.st_mode)) return "rename: the target is " + std::string(notRegular);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        exchanged = true;
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) return failure("rename");
    // A file system without the exchange: the plain rename over a file is atomic too.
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

}  // namespace carsim
