/*
 * Maps generator draws into a range by remainder.
 */
#include "engine/random_source.h"

namespace carsim {

// An empty range uses up no draw.
int RandomSource::range(int from, int to) {
    if (to <= from) return from;
    return from + static_cast<int>(generator_() % static_cast<std::uint32_t>(to - from));
}

}  // namespace carsim
