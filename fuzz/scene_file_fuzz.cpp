// Scene files with the game's own classes: the loader builds a file or refuses it with a SceneError
// that names what is wrong; any other way out (a crash, another exception) is a finding.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_registry.h"
#include "engine/scene_loader.h"

namespace {

// The loader reads files only, so each input is written to this process's own file first.
class ScratchFile {
public:
    ScratchFile()
        : path_(std::filesystem::temp_directory_path() /
                ("carsim-scene-fuzz-" + std::to_string(getpid()) + ".json")) {}
    ~ScratchFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& write(const std::uint8_t* data, std::size_t size) const {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_;
    }

private:
    std::filesystem::path path_;
};

const carsim::Registry& gameRegistry() {
    static const carsim::Registry registry = [] {
        carsim::Registry game;
        carsim::registerGame(game);
        return game;
    }();
    return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file;
    try {
        carsim::loadScene(file.write(data, size), "fuzz", gameRegistry(), nullptr);
    } catch (const carsim::SceneError&) {
        // A refusal is the loader's answer to a bad file.
    }
    return 0;
}
