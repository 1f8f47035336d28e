/*
 * Looks up a link by its setting's name and opens it, throwing HandlerFailure when the setting is
 * missing.
 */
#include "flow/links.h"

#include <string>

#include "platform/failure.h"

namespace carsim {

void openSettingLink(System& system, std::string_view name) {
    const auto link = system.setting(name);
    if (!link) throw HandlerFailure("missing setting " + std::string(name));
    system.openLink(*link);
}

}  // namespace carsim
