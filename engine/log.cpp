#include "engine/log.h"

#include <iostream>

namespace carsim {

void Log::write(std::string_view line) {
    if (echo_) std::cerr << line << '\n';
    lines_.emplace_back(line);
    if (keep_ && lines_.size() > keep_) {
        lines_.pop_front();
        ++dropped_;
    }
}

void Log::writeLater(std::string_view line) {
    std::lock_guard lock(laterMutex_);
    later_.emplace_back(line);
}

void Log::flushLater() {
    std::vector<std::string> pending;
    {
        std::lock_guard lock(laterMutex_);
        pending.swap(later_);
    }
    for (const std::string& line : pending) write(line);
}

}  // namespace carsim
