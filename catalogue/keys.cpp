/*
 * Sorts run keys from durable ones by comparing the whole key with three families' names.
 */
#include "catalogue/keys.h"

#include <algorithm>

namespace carsim::keys {

bool isRunKey(std::string_view key) {
    auto in = [key](const Family& family) {
        return std::find(family.begin(), family.end(), key) != family.end();
    };
    return in(runTime) || in(cityRunTime) || in(runStars);
}

}  // namespace carsim::keys
