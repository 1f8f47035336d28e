/*
 * Checks links, then keeps and opens or logs them, sends log lines by a route that depends on the
 * calling thread, and looks up settings.
 */
#include "engine/game_system.h"

#include "engine/audio_thread.h"
#include "engine/links.h"
#include "platform/failure.h"

namespace carsim {

void GameSystem::openLink(std::string_view link) {
    if (std::string refusal = linkRefusal(link); !refusal.empty())
        throw HandlerFailure("cannot open link: " + refusal);
    // Kept before the opener runs, so lastOpenedLink already names the link even if the opener
    // throws.
    lastLink_ = std::string(link);
    if (opener_)
        opener_(*lastLink_);
    else
        log("open link " + *lastLink_);
}

void GameSystem::log(std::string_view line) {
    if (onAudioThread())
        log_.writeLater(line);
    else
        log_.write(line);
}

std::optional<std::string> GameSystem::setting(std::string_view name) const {
    const auto it = settings_.find(name);
    if (it == settings_.end()) return std::nullopt;
    return it->second;
}

}  // namespace carsim
