#include "engine/log.h"

#include <iostream>
#include <utility>

namespace carsim {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The line's first kLineBytes, never half a UTF-8 character.
std::string_view cut(std::string_view line) {
    if (line.size() <= Log::kLineBytes) return line;
    size_t end = Log::kLineBytes;
    while (end > 0 && isContinuationByte(line[end])) --end;
    return line.substr(0, end);
}

}  // namespace

void Log::write(std::string_view line) {
    store(cut(line), line.size());
}

// Into a slot of the ring, whose room a line of the same length or shorter reuses.
void Log::store(std::string_view kept, size_t lineSize) {
    std::string& line = lines_.pushBack();
    line.assign(kept);
    if (kept.size() < lineSize)
        line.append(" [cut: ").append(std::to_string(lineSize - kept.size())).append(" more bytes]");
    if (echo_) {
        // The line end with the text, in one write.
        line.push_back('\n');
        std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
        line.pop_back();
    }
    keptBytes_ += line.size();
    while ((mostLines_ && lines_.size() > mostLines_) || keptBytes_ > kKeptBytes) {
        keptBytes_ -= lines_.front().size();
        lines_.popFront();
        ++dropped_;
    }
}

void Log::writeLater(std::string_view line) noexcept {
    later_.push(line);
}

// The waiting lines are bounded by the queue: those that found it full are counted, and the flush says
// how many there were.
void Log::flushLater() {
    const size_t refused =
        later_.drain([this](std::string_view kept, size_t lineSize) { store(kept, lineSize); });
    if (refused > 0) {
        write("log: " + std::to_string(refused) +
              " more lines of the audio thread were not kept, to keep the log bounded");
    }
}

}  // namespace carsim
