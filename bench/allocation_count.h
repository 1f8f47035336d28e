#pragma once
// Heap allocations counted across the benchmark program: its global operator new is replaced
// (allocation_count.cpp) to count every call, from any thread, before it allocates.
#include <cstdint>

namespace carsim {

std::int64_t allocationsSoFar();

}  // namespace carsim
