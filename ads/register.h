#pragma once
#include "platform/registry.h"

namespace carsim {

// The advertising classes: ad start-up, interstitials, the standard banner and the native banners.
void registerAds(Registry& registry);

}  // namespace carsim
