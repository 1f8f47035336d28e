/*
 * Turns a live session into a text script that can be replayed and checks itself. Events go
 * through line(), which writes the starting state before the first of them and the frames counted
 * since the last one before each later one. Frames are only counted in pendingFrames_, so a quiet
 * stretch becomes one command. The scene and the saved keys are written as expectations, and
 * finish() must come last to add the closing ones.
 */
#include "session/session_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace carsim {
namespace {

// The shortest decimal that reads back as the same 32-bit float.
std::string decimal(float value) {
    // Nine significant digits are enough to tell any two floats apart, so the loop ends with an
    // exact text for every finite value. 0.25 is tried as "0.2", which reads back differently,
    // then as "0.25", which matches.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

// Why the record may not be written at `file`, or "": only a regular file, or a new one, is. Opened
// without waiting, since a pipe with no reader would hold the game before its window appears.
std::string recordRefusal(const std::filesystem::path& file) {
    // There is no O_TRUNC, so a refused file keeps its contents. ENXIO is what a pipe without a
    // reader gives; one with a reader opens and is caught by fstat instead.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return errno == ENXIO ? "it is not a regular file" : std::strerror(errno);
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular ? "" : "it is not a regular file";
}

}  // namespace

// Maps "/" plus the file name to the file's bytes, so a.txt becomes "/a.txt". A folder that cannot
// be opened gives an empty map, and the map's order keeps the recorded keys sorted.
std::map<std::string, std::string> savedKeys(const std::filesystem::path& folder) {
    std::map<std::string, std::string> keys;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with(".txt")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        keys["/" + name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return keys;
}

std::string scriptText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            (quoted += '\\') += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            // The cast keeps bytes from 0x80 up out of the next branch where char is signed, so
            // UTF-8 text passes through unchanged.
            quoted += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// keysAtStart_ is read through the member because the parameter has been moved from, so
// dataFolder_ must be declared before it in the class.
SessionRecorder::SessionRecorder(const std::filesystem::path& file, const Engine& engine,
                                 std::filesystem::path dataFolder, AdAnswers ads, std::ostream& problems)
    : file_(file),
      problems_(problems),
      engine_(engine),
      dataFolder_(std::move(dataFolder)),
      keysAtStart_(savedKeys(dataFolder_)),
      ads_(ads) {
    if (const std::string refusal = recordRefusal(file); !refusal.empty())
        throw std::runtime_error("cannot write the record " + file.string() + ": " + refusal);
    out_.open(file);
    if (!out_) throw std::runtime_error("cannot write the record " + file.string());
}

// Each line reaches the file as it comes, so that a full disk is told while the player can still stop.
void SessionRecorder::checkWritten() {
    out_.flush();
    if (out_ || failed_) return;
    failed_ = true;
    problems_ << "carsim play: cannot write the record " << file_.string()
              << " any more (is the disk full?); the session goes on unrecorded\n";
}

// The header waits for the first event, so its scene is the one showing then, while its keys date
// from construction.
void SessionRecorder::line(const std::string& text) {
    if (!started_) {
        started_ = true;
        out_ << "# A session of carsim play, as --record wrote it down. Replay it headless with\n"
             << "#   carsim run " << file_.filename().string() << "\n";
        out_ << "resolutions";
        for (const Resolution& size : engine_.supportedResolutions())
            out_ << " " << size.width << "x" << size.height;
        out_ << "\n";
        out_ << "ads " << (ads_.succeed ? "ok" : "fail") << " " << ads_.frames << "\n";
        for (const auto& [key, saved] : keysAtStart_)
            out_ << "set-key " << key << " " << scriptText(saved) << "\n";
        scene_ = std::string(engine_.sceneName());
        out_ << "scene " << scriptText(scene_) << "\n";
    }
    flushFrames();
    out_ << text << "\n";
    checkWritten();
}

void SessionRecorder::flushFrames() {
    if (pendingFrames_ == 0) return;
    out_ << "frames " << pendingFrames_ << "\n";
    pendingFrames_ = 0;
}

// A scene that the frames so far switched to is checked before anything happens in it.
void SessionRecorder::noteScene() {
    if (!started_ || engine_.sceneName() == scene_) return;
    scene_ = std::string(engine_.sceneName());
    line("expect-scene " + scriptText(scene_));
}

void SessionRecorder::frame(float realDelta) {
    noteScene();
    // Going through line() writes the frames counted under the old delta first: three at 0.02 and
    // one at 0.04 give "delta 0.02", "frames 3", "delta 0.04", then "frames 1" at the next event.
    if (delta_ != realDelta) {
        delta_ = realDelta;
        line("delta " + decimal(realDelta));
    }
    ++pendingFrames_;
}

void SessionRecorder::pressed(const std::string& button) {
    noteScene();
    line("press " + scriptText(button));
}

void SessionRecorder::wentBack() {
    noteScene();
    line("back");
}

void SessionRecorder::typed(const std::string& input, const std::string& text) {
    noteScene();
    line("type " + scriptText(input) + " " + scriptText(text));
}

void SessionRecorder::drove(size_t player, const DriveInput& input) {
    noteScene();
    line("steer " + decimal(input.throttle) + " " + decimal(input.brake) + " " + decimal(input.steer) +
         (player == 0 ? "" : " 2"));
}

void SessionRecorder::finish() {
    if (!started_) line("# nothing happened");
    noteScene();
    flushFrames();
    // Keys are read again from disk. One present at the start but gone now becomes expect-no-key.
    const auto keys = savedKeys(dataFolder_);
    for (const auto& [key, text] : keys) out_ << "expect-key " << key << " " << scriptText(text) << "\n";
    for (const auto& [key, text] : keysAtStart_)
        if (!keys.contains(key)) out_ << "expect-no-key " << key << "\n";
    out_.flush();
    if (!out_) throw std::runtime_error("could not write the whole record " + file_.string());
}

}  // namespace carsim
