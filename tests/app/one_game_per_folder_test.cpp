// One game per data folder, with two real copies of the program: the second is refused at once and
// touches nothing; once the first is killed, its lock is gone and a new copy starts.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/support/scratch_folder.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;

// `carsim run SCRIPT --data DATA` as its own process, its output to `output`.
pid_t startRun(const fs::path& script, const fs::path& data, const fs::path& output) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    const std::string program = CARSIM_TEST_BINARY_DIR "/carsim_testing", emulator = CARSIM_EMULATOR;
    if (!emulator.empty())  // a cross build's program runs under its emulator
        ::execlp(emulator.c_str(), emulator.c_str(), program.c_str(), "run", script.c_str(), "--data",
                 data.c_str(), nullptr);
    ::execl(program.c_str(), program.c_str(), "run", script.c_str(), "--data", data.c_str(), nullptr);
    ::_exit(127);
}

int exitCode(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string text(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether some process holds the folder's lock (looked at without keeping it).
bool locked(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

TEST(OneGamePerFolder, ASecondCopyIsRefusedAtOnceAndAKilledCopysLockNeverBlocks) {
    ScratchFolder scratch;
    const fs::path root = scratch.path(), data = root / "data";
    std::ofstream(root / "long.script") << "set-key /stuff.txt 3\nframes 2000000000\n";
    std::ofstream(root / "short.script") << "expect-key /stuff.txt 3\nset-key /stuff.txt 4\n";

    const pid_t first = startRun(root / "long.script", data, root / "first.out");
    const auto started = std::chrono::steady_clock::now();
    while (!locked(data) && std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(locked(data)) << text(root / "first.out");
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename());
        return names;
    };
    while (text(data / "stuff.txt") != "3" &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto before = entries();

    const auto second = std::chrono::steady_clock::now();
    EXPECT_EQ(exitCode(startRun(root / "short.script", data, root / "second.out")), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - second,
              std::chrono::seconds(10));  // never waits for the first
    EXPECT_EQ(text(root / "second.out"), "carsim run: another copy of the game is using the data folder " +
                                             data.string() + "; close it first (one game per data folder)\n");
    EXPECT_EQ(entries(), before);  // the lock is no file, and the refused copy touched none
    EXPECT_EQ(text(data / "stuff.txt"), "3");

    ::kill(first, SIGKILL);
    EXPECT_EQ(exitCode(first), -1);
    EXPECT_EQ(exitCode(startRun(root / "short.script", data, root / "third.out")), 0)
        << text(root / "third.out");
    EXPECT_EQ(text(data / "stuff.txt"), "4");
}

}  // namespace
}  // namespace carsim
