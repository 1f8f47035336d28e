/*
 * Fetches a setting by name for the ad classes and turns an absent one into a HandlerFailure that
 * names it.
 */
#include "ads/ad_settings.h"

#include "platform/failure.h"

namespace carsim {

std::string adSetting(const System& system, std::string_view name) {
    auto value = system.setting(name);
    if (!value) throw HandlerFailure("missing setting " + std::string(name));
    return std::move(*value);
}

}  // namespace carsim
