#include "engine/log_lines.h"

#include <algorithm>
#include <utility>

namespace carsim {

std::string& LogLines::pushBack() {
    if (size_ == slots_.size()) {
        // Full: twice the slots, the lines moved in order to the front.
        std::vector<std::string> grown(std::max<size_t>(16, slots_.size() * 2));
        for (size_t n = 0; n < size_; ++n) grown[n] = std::move(slots_[(first_ + n) % slots_.size()]);
        slots_ = std::move(grown);
        first_ = 0;
    }
    return slots_[(first_ + size_++) % slots_.size()];
}

void LogLines::popFront() {
    first_ = (first_ + 1) % slots_.size();
    --size_;
}

}  // namespace carsim
