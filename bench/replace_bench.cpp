// What it costs to replace one changed key's file, scheme by scheme, in plain system calls, on the
// repository's disk (ext4 here) and in memory (tmpfs): the schemes the save store could use, side by
// side. Every scheme but the first leaves the key's file whole whatever moment a kill lands on; the
// first is the naive rewrite in place, for scale. docs/performance.md gives the figures.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

#include "bench/bench_folder.h"

namespace carsim {
namespace {

// Running times as a run key gets them: lengths change, so the schemes that reuse a file must cut it.
const std::string_view runningTimes[] = {"83.41235", "83.4", "83.42902", "83.44568", "83.5"};

struct KeyFiles {
    std::string key, temp;
    int atKey = -1, spare = -1;  // the kept-open scheme's two files: the one at the key's name, the other
    size_t spareSize = 0;
};

bool writeAllAt(int fd, std::string_view text) {
    return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

bool exchange(const KeyFiles& files) {
    struct stat target {};
    // The store checks that the key's name holds a regular file before it moves it.
    return ::lstat(files.key.c_str(), &target) == 0 &&
           ::renameat2(AT_FDCWD, files.temp.c_str(), AT_FDCWD, files.key.c_str(), RENAME_EXCHANGE) == 0;
}

bool writeNewFile(const std::string& path, std::string_view text, int flags) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// Not kill-safe: a kill between the truncation and the write leaves the key empty.
bool inPlace(KeyFiles& files, std::string_view text) {
    return writeNewFile(files.key, text, O_TRUNC);
}

// A new temporary file renamed over the key: ext4 flushes the new data before a rename over a file.
bool newFileRenamed(KeyFiles& files, std::string_view text) {
    return writeNewFile(files.temp, text, O_EXCL) && ::rename(files.temp.c_str(), files.key.c_str()) == 0;
}

// A new temporary file exchanged with the key, the old file then removed: five calls, an inode made
// and freed each time.
bool newFileExchanged(KeyFiles& files, std::string_view text) {
    return writeNewFile(files.temp, text, O_EXCL) && exchange(files) && ::unlink(files.temp.c_str()) == 0;
}

// The temporary file kept and reopened with O_TRUNC: ext4 flushes a file truncated to nothing when it
// is closed.
bool keptFileTruncated(KeyFiles& files, std::string_view text) {
    return writeNewFile(files.temp, text, O_TRUNC) && exchange(files);
}

// The temporary file kept and reopened without truncation, rewritten from its start, cut when shorter.
bool keptFileRewritten(KeyFiles& files, std::string_view text) {
    const int fd = ::open(files.temp.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool written = ::fstat(fd, &info) == 0 && writeAllAt(fd, text);
    if (written && static_cast<size_t>(info.st_size) > text.size())
        written = ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
    return ::close(fd) == 0 && written && exchange(files);
}

// Both files kept open: the spare is rewritten from its start, cut when shorter, and exchanged with
// the key; the old file becomes the spare. Two or three calls, no inode made, no file closed.
bool spareKeptOpen(KeyFiles& files, std::string_view text) {
    if (!writeAllAt(files.spare, text)) return false;
    if (files.spareSize > text.size() && ::ftruncate(files.spare, static_cast<off_t>(text.size())) != 0)
        return false;
    if (!exchange(files)) return false;
    std::swap(files.atKey, files.spare);
    files.spareSize = std::exchange(files.spareSize, text.size());
    return true;
}

void prepare(KeyFiles& files, bool keepsSpare) {
    writeNewFile(files.key, runningTimes[0], O_TRUNC);
    writeNewFile(files.temp, runningTimes[0], O_TRUNC);
    if (!keepsSpare) {
        ::unlink(files.temp.c_str());
        return;
    }
    files.atKey = ::open(files.key.c_str(), O_RDWR | O_CLOEXEC);
    files.spare = ::open(files.temp.c_str(), O_RDWR | O_CLOEXEC);
    files.spareSize = runningTimes[0].size();
}

struct Scheme {
    const char* name;
    bool (*write)(KeyFiles&, std::string_view);
    bool keepsTemporary;  // the temporary file stays between writes
    bool keepsSpare;      // and both files stay open
};

const Scheme schemes[] = {
    {"inPlaceUnsafe", inPlace, false, false},
    {"newFileRenamed", newFileRenamed, false, false},
    {"newFileExchanged", newFileExchanged, false, false},
    {"keptFileTruncated", keptFileTruncated, true, false},
    {"keptFileRewritten", keptFileRewritten, true, false},
    {"spareKeptOpen", spareKeptOpen, true, true},
};

void replaceChangedKey(benchmark::State& state, const Scheme& scheme, const char* under) {
    BenchFolder folder("replace-bench", under == nullptr ? std::filesystem::current_path() : under);
    KeyFiles files{folder.path().string() + "/recordmission1.txt",
                   folder.path().string() + "/recordmission1.txt.tmp"};
    prepare(files, scheme.keepsTemporary);
    if (!scheme.keepsSpare) ::close(std::exchange(files.atKey, -1));
    size_t frame = 0;
    for (auto _ : state) {
        if (!scheme.write(files, runningTimes[++frame % std::size(runningTimes)])) {
            state.SkipWithError("a call failed");
            break;
        }
    }
    if (files.atKey >= 0) ::close(files.atKey);
    if (files.spare >= 0) ::close(files.spare);
    state.SetLabel(folder.fileSystem());
}

void registerSchemes() {
    for (const Scheme& scheme : schemes) {
        for (const auto& [disk, under] :
             {std::pair{"disk", static_cast<const char*>(nullptr)}, std::pair{"memory", "/dev/shm"}}) {
            benchmark::RegisterBenchmark(
                (std::string("replaceChangedKey/") + scheme.name + "/" + disk).c_str(), replaceChangedKey,
                scheme, under)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

const int registered = (registerSchemes(), 0);

}  // namespace
}  // namespace carsim
