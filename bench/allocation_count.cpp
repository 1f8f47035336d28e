// The benchmark program's own global operator new and delete: malloc and free, each new counted. Only
// the benchmarks link this file, so the game and its tests allocate as they always do.
#include "bench/allocation_count.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace carsim {
namespace {

// Constant-initialised, so allocations made by static constructors before main are counted as
// well.
std::atomic<std::int64_t> allocations{0};

void* allocate(std::size_t size, std::size_t alignment) {
    // Relaxed order is enough, as the counter guards no other data. Counting comes first, so a
    // failed allocation is included.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure below, while operator new must
    // give a non-null pointer.
    if (size == 0) size = 1;
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at
    // alignment 64 become (100 + 63) / 64 * 64 = 128.
    void* memory = alignment <= alignof(std::max_align_t)
                       ? std::malloc(size)
                       : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

}  // namespace

std::int64_t allocationsSoFar() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace carsim

void* operator new(std::size_t size) {
    return carsim::allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return carsim::allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return carsim::allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return carsim::allocate(size, static_cast<std::size_t>(alignment));
}
// Memory from both malloc and aligned_alloc goes back through free, so the forms below can ignore
// size and alignment. Deleting null does nothing.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
