/*
 * Fills a slot first, then publishes it with the release store of written_, which drain()
 * acquires.
 */
#include "engine/audio_log_queue.h"

#include <algorithm>

namespace carsim {

void AudioLogQueue::push(std::string_view line) noexcept {
    const size_t next = written_.load(std::memory_order_relaxed);
    if (next - read_.load(std::memory_order_acquire) == kSlots) {
        refused_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    Slot& slot = slots_[next % kSlots];
    size_t size = std::min(line.size(), kSlotBytes);
    // line[size] is the first byte dropped; while it continues a character the cut moves back: a
    // 3-byte character starting at 238 leaves 238 bytes.
    if (size < line.size())
        while (size > 0 && (static_cast<unsigned char>(line[size]) & 0xC0) == 0x80) --size;
    slot.size = size;
    slot.lineSize = line.size();
    std::copy_n(line.data(), slot.size, slot.text.data());
    written_.store(next + 1, std::memory_order_release);
}

}  // namespace carsim
