#pragma once
// `carsim play --record FILE`: the session written down as a session script that `carsim run FILE`
// replays headless. It starts as the session did (the platform's resolutions, the ad network's answers,
// the saved keys, the first scene), then holds every frame's real delta, each click (`press`), each entry's
// text (`type`) and each change of a player's drive input (`steer`), in the order they reached the engine,
// with an `expect-scene` wherever the scene changed; it ends by checking every saved key, so the replay
// itself says whether it came to the same scenes and keys.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "desktop/session_observer.h"
#include "engine/engine.h"

namespace carsim {

class SessionRecorder final : public SessionObserver {
public:
    // Takes note of the keys in `dataFolder` now, before the session changes any; `ads` is how the
    // session's ad network answers (as the settings say), which a script run is told. Throws
    // std::runtime_error at once when `file` cannot be written or is anything but a regular file (a
    // pipe would hold the game until something read it). A write that fails later is told on
    // `problems` when it happens, once.
    SessionRecorder(const std::filesystem::path& file, const Engine& engine, std::filesystem::path dataFolder,
                    AdAnswers ads, std::ostream& problems);

    void frame(float realDelta) override;
    void pressed(const std::string& button) override;
    void wentBack() override;
    void typed(const std::string& input, const std::string& text) override;
    void drove(size_t player, const DriveInput& input) override;
    // Writes the closing checks; throws std::runtime_error when the file could not be written whole.
    void finish();

private:
    void line(const std::string& text);  // after the frames run so far, and the start when not yet written
    void flushFrames();
    void noteScene();

    void checkWritten();

    std::filesystem::path file_;
    std::ofstream out_;
    std::ostream& problems_;
    bool failed_ = false;
    const Engine& engine_;
    std::filesystem::path dataFolder_;
    std::map<std::string, std::string> keysAtStart_;
    AdAnswers ads_;
    bool started_ = false;
    std::string scene_;
    std::optional<float> delta_;
    long long pendingFrames_ = 0;
};

// The keys of a data folder and their texts: its regular files named NAME.txt.
std::map<std::string, std::string> savedKeys(const std::filesystem::path& folder);

// A script argument that reads back as `text`: quoted, with the escapes the scripts know.
std::string scriptText(std::string_view text);

}  // namespace carsim
