#pragma once
// The engine's log: every line goes to standard error as it comes and is kept for the checks of a
// session script (all lines) or in a bounded buffer (the game). Lines logged on the audio thread wait
// until the main thread flushes them at the start of the next frame.
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace carsim {

class Log {
public:
    // `keep`: how many lines to hold; 0 keeps every line.
    explicit Log(size_t keep = 0, bool echo = true) : keep_(keep), echo_(echo) {}

    void write(std::string_view line);       // main thread
    void writeLater(std::string_view line);  // any thread
    void flushLater();                       // main thread

    const std::deque<std::string>& lines() const { return lines_; }
    // Lines dropped from the front of a bounded log, so that indices stay meaningful.
    size_t dropped() const { return dropped_; }

private:
    size_t keep_;
    bool echo_;
    std::deque<std::string> lines_;
    size_t dropped_ = 0;
    std::mutex laterMutex_;
    std::vector<std::string> later_;
};

}  // namespace carsim
