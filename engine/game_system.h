#pragma once
// What the game asks of the system: links opened (each checked first), quitting, the log, and the
// game's settings.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "platform/services.h"

namespace carsim {

using Settings = std::map<std::string, std::string, std::less<>>;

class GameSystem final : public System {
public:
    // `opener` opens a link in the system; unset, a link is only logged and recorded.
    GameSystem(Log& log, const Settings& settings, std::function<void(const std::string&)> opener)
        : log_(log), settings_(settings), opener_(std::move(opener)) {}

    // Throws HandlerFailure for a link that linkRefusal refuses, which is then neither opened nor kept.
    void openLink(std::string_view link) override;
    void quit() override { quitRequested_ = true; }
    // On the audio thread, the line waits for the next frame.
    void log(std::string_view line) override;
    std::optional<std::string> setting(std::string_view name) const override;

    const std::optional<std::string>& lastOpenedLink() const { return lastLink_; }
    bool quitRequested() const { return quitRequested_; }

private:
    Log& log_;
    const Settings& settings_;
    std::function<void(const std::string&)> opener_;
    std::optional<std::string> lastLink_;
    bool quitRequested_ = false;
};

}  // namespace carsim
