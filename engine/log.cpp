#include "engine/log.h"

#include <iostream>
#include <utility>

namespace carsim {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The line, or its first kLineBytes (never half a UTF-8 character) and a note of how much was cut.
std::string cut(std::string_view line) {
    if (line.size() <= Log::kLineBytes) return std::string(line);
    size_t end = Log::kLineBytes;
    while (end > 0 && isContinuationByte(line[end])) --end;
    return std::string(line.substr(0, end)) + " [cut: " + std::to_string(line.size() - end) + " more bytes]";
}

}  // namespace

void Log::write(std::string_view line) {
    store(cut(line));
}

void Log::store(std::string line) {
    if (echo_) std::cerr << line << '\n';
    keptBytes_ += line.size();
    lines_.push_back(std::move(line));
    while ((mostLines_ && lines_.size() > mostLines_) || keptBytes_ > kKeptBytes) {
        keptBytes_ -= lines_.front().size();
        lines_.pop_front();
        ++dropped_;
    }
}

// The waiting lines are bounded too: past kKeptBytes they are counted instead of kept, and the flush
// says how many there were.
void Log::writeLater(std::string_view line) {
    std::string kept = cut(line);
    std::lock_guard lock(laterMutex_);
    if (laterBytes_ + kept.size() > kKeptBytes) {
        ++laterRefused_;
        return;
    }
    laterBytes_ += kept.size();
    later_.push_back(std::move(kept));
}

void Log::flushLater() {
    std::vector<std::string> pending;
    size_t refused = 0;
    {
        std::lock_guard lock(laterMutex_);
        pending.swap(later_);
        std::swap(refused, laterRefused_);
        laterBytes_ = 0;
    }
    for (std::string& line : pending) store(std::move(line));
    if (refused > 0)
        store("log: " + std::to_string(refused) +
              " more lines of the audio thread were not kept, to keep the log bounded");
}

}  // namespace carsim
