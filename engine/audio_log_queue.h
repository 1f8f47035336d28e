#pragma once
// Lines logged on the audio thread, handed to the main thread without a lock or an allocation: a ring
// of fixed slots with one writer (the audio thread) and one reader (the main thread). A line longer
// than a slot is cut between two UTF-8 characters; one that finds the ring full is counted, not kept.
#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

namespace carsim {

class AudioLogQueue {
public:
    static constexpr size_t kSlots = 512;
    static constexpr size_t kSlotBytes = 240;

    // Audio thread.
    void push(std::string_view line) noexcept;
    // Main thread: hands each waiting line to `each` as (kept text, the whole line's size), oldest
    // first; returns how many lines were not kept.
    template <class Each>
    size_t drain(Each&& each) {
        const size_t end = written_.load(std::memory_order_acquire);
        size_t next = read_.load(std::memory_order_relaxed);
        for (; next != end; ++next) {
            const Slot& slot = slots_[next % kSlots];
            each(std::string_view(slot.text.data(), slot.size), slot.lineSize);
        }
        read_.store(next, std::memory_order_release);
        return refused_.exchange(0, std::memory_order_relaxed);
    }

private:
    struct Slot {
        std::array<char, kSlotBytes> text;
        size_t size;
        size_t lineSize;
    };
    std::array<Slot, kSlots> slots_{};
    std::atomic<size_t> written_{0};  // lines pushed so far; only the audio thread writes it
    std::atomic<size_t> read_{0};     // lines drained so far; only the main thread writes it
    std::atomic<size_t> refused_{0};
};

}  // namespace carsim
