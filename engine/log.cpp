#include "engine/log.h"

#include <iostream>
#include <utility>

namespace carsim {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string cutNote(std::string_view kept, size_t lineSize) {
    return std::string(kept) + " [cut: " + std::to_string(lineSize - kept.size()) + " more bytes]";
}

// The line, or its first kLineBytes (never half a UTF-8 character) and a note of how much was cut.
std::string cut(std::string_view line) {
    if (line.size() <= Log::kLineBytes) return std::string(line);
    size_t end = Log::kLineBytes;
    while (end > 0 && isContinuationByte(line[end])) --end;
    return cutNote(line.substr(0, end), line.size());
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

void Log::writeLater(std::string_view line) noexcept {
    later_.push(line);
}

// The waiting lines are bounded by the queue: those that found it full are counted, and the flush says
// how many there were.
void Log::flushLater() {
    const size_t refused = later_.drain([this](std::string_view kept, size_t lineSize) {
        store(kept.size() == lineSize ? std::string(kept) : cutNote(kept, lineSize));
    });
    if (refused > 0)
        store("log: " + std::to_string(refused) +
              " more lines of the audio thread were not kept, to keep the log bounded");
}

}  // namespace carsim
