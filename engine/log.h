#pragma once
// The engine's log: each line goes to standard error as it comes (in a script run) and is kept, for
// the checks of a session script or as the game's last lines. Whatever a component logs, the log stays
// bounded: a line is kept cut to kLineBytes, and the oldest lines go once the kept ones hold more than
// kKeptBytes. Lines logged on the audio thread wait in a lock-free queue until the main thread flushes
// them at the start of the next frame.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/audio_log_queue.h"
#include "engine/log_lines.h"

namespace carsim {

class Log {
public:
    static constexpr size_t kLineBytes = 4096;
    static constexpr size_t kKeptBytes = size_t{4} << 20;

    // `mostLines`: how many lines to hold at most; 0 holds as many as kKeptBytes allows.
    explicit Log(size_t mostLines = 0, bool echo = true) : mostLines_(mostLines), echo_(echo) {}

    void write(std::string_view line);                // main thread
    void writeLater(std::string_view line) noexcept;  // the audio thread: no lock, no allocation
    void flushLater();                                // main thread

    const LogLines& lines() const { return lines_; }
    // Lines dropped from the front, so that a line's number in the whole run stays meaningful.
    size_t dropped() const { return dropped_; }

private:
    // Keeps `kept`, the first bytes of a line of `lineSize` bytes, with a note of what was cut.
    void store(std::string_view kept, size_t lineSize);

    size_t mostLines_;
    bool echo_;
    LogLines lines_;
    size_t keptBytes_ = 0;
    size_t dropped_ = 0;
    AudioLogQueue later_;
};

}  // namespace carsim
