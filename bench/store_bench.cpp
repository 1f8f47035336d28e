// What the save store costs per call: cached reads against opening the file each time, writes of run
// keys (no sync) and durable keys (data and folder synced), writes of an unchanged text, and a
// frame's worth of store traffic during a run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "bench/bench_folder.h"
#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "engine/posix_file_system.h"

namespace carsim {
namespace {

// Two texts of one length, as a running time changes from frame to frame.
const std::string runningTimes[] = {"83.41235", "83.42902"};

void readCached(benchmark::State& state) {
    BenchFolder folder("store-bench");
    PosixFileSystem disk;
    FileSaveStore store(disk, folder.path().string(), keys::isRunKey);
    store.write(keys::modeCode, "12");
    for (auto _ : state) benchmark::DoNotOptimize(store.read(keys::modeCode).data());
}
BENCHMARK(readCached);

// The scheme the cache saves: opening and reading the key's file on every read.
void readFromFileEachTime(benchmark::State& state) {
    BenchFolder folder("store-bench");
    PosixFileSystem disk;
    FileSaveStore(disk, folder.path().string(), keys::isRunKey).write(keys::modeCode, "12");
    const std::string path = folder.path().string() + std::string(keys::modeCode);
    std::string text;
    bool missing = false;
    for (auto _ : state) {
        disk.readFile(path, FileSaveStore::largestText, text, missing);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(readFromFileEachTime);

void writeChangedText(benchmark::State& state, std::string_view key) {
    BenchFolder folder("store-bench");
    PosixFileSystem disk;
    FileSaveStore store(disk, folder.path().string(), keys::isRunKey);
    size_t frame = 0;
    for (auto _ : state) store.write(key, runningTimes[frame++ % 2]);
}
BENCHMARK_CAPTURE(writeChangedText, runKey, keys::runTime[0]);
BENCHMARK_CAPTURE(writeChangedText, durableKey, keys::bestTime[0]);

// The scheme the temporary file replaces: rewriting the key's file in place, which a kill can
// leave empty or torn.
void writeInPlace(benchmark::State& state) {
    BenchFolder folder("store-bench");
    const std::string path = folder.path().string() + std::string(keys::runTime[0]);
    size_t frame = 0;
    for (auto _ : state) {
        const std::string& text = runningTimes[frame++ % 2];
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            state.SkipWithError("the in-place write failed");
        }
        ::close(fd);
    }
}
BENCHMARK(writeInPlace);

void writeSameText(benchmark::State& state) {
    BenchFolder folder("store-bench");
    PosixFileSystem disk;
    FileSaveStore store(disk, folder.path().string(), keys::isRunKey);
    store.write(keys::modeCode, "3");
    for (auto _ : state) store.write(keys::modeCode, "3");
}
BENCHMARK(writeSameText);

// A frame of a story run: the scene's components read twenty keys, the record time and the star
// count of the run change, and a win scene rewrites the mode code and the progress unchanged.
void runFrame(benchmark::State& state) {
    BenchFolder folder("store-bench");
    PosixFileSystem disk;
    FileSaveStore store(disk, folder.path().string(), keys::isRunKey);
    for (size_t n = 0; n < 10; ++n) {
        store.write(keys::bestTime[n], "0");
        store.write(keys::bestStars[n], "0");
    }
    store.write(keys::modeCode, "3");
    store.write(keys::storyProgress, "3");
    size_t frame = 0;
    for (auto _ : state) {
        for (size_t n = 0; n < 10; ++n) {
            benchmark::DoNotOptimize(store.read(keys::bestTime[n]).data());
            benchmark::DoNotOptimize(store.read(keys::bestStars[n]).data());
        }
        store.write(keys::runTime[2], runningTimes[frame % 2]);
        store.write(keys::runStars[2], runningTimes[++frame % 2]);
        store.write(keys::modeCode, "3");
        store.write(keys::storyProgress, "3");
    }
}
BENCHMARK(runFrame);

}  // namespace
}  // namespace carsim
