#pragma once
// A small world for behaviour tests: the real engine and stores on a scratch folder, scenes written
// by the test as JSON text, and the log kept for checks.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_registry.h"
#include "engine/posix_file_system.h"
#include "engine/switchable_disk.h"
#include "session/program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_components.h"

namespace carsim {

class TestWorld {
public:
    // `withContent`: the game's own scenes are found after the test's; `asTheGame`: the engine has the
    // game's settings and ad catalogue too, as carsim play gives them.
    explicit TestWorld(bool withContent = false, bool asTheGame = false)
        : disk_(posix_), library_(folders(withContent)), log_(0, false), asTheGame_(asTheGame) {
        registerGame(registry_);
        registerTestComponents(registry_);
        restart();
    }

    // Writes scenes/NAME.json for this test.
    void addScene(std::string_view name, std::string_view json) {
        std::ofstream(scenes() / (std::string(name) + ".json")) << json;
    }
    void open(std::string_view name) { program_->engine().openScene(name); }
    void frames(int count, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) program_->engine().runFrame(delta);
    }
    // Ends the program and starts it again on the same folders.
    void restart() {
        program_.reset();
        const auto content = std::filesystem::path(CARSIM_SOURCE_DIR) / "content";
        program_ =
            std::make_unique<Program>(ProgramSetup{registry_,
                                                   library_,
                                                   log_,
                                                   disk_,
                                                   data(),
                                                   data().string() + "-own",
                                                   asTheGame_ ? loadSettings(content) : Settings{},
                                                   {},
                                                   asTheGame_ ? readAdCatalogue(content) : AdCatalogue{}});
    }

    Engine& engine() { return program_->engine(); }
    FileSaveStore& store() { return program_->store(); }
    SwitchableDisk& disk() { return disk_; }
    Node& object(std::string_view path) {
        Node* node = engine().scene()->find(path);
        if (!node) throw std::runtime_error("no object " + std::string(path));
        return *node;
    }
    const std::string& label(std::string_view path) { return object(path).labelPart()->text(); }
    void click(std::string_view path) { engine().click(object(path)); }
    void call(std::string_view path, std::string_view className, std::string_view action) {
        ComponentSlot* slot = object(path).componentOfClass(className);
        engine().call(*slot, *slot->info->action(action));
    }
    const LogLines& log() const { return log_.lines(); }
    // Every line logged so far that contains `text`, in order.
    std::vector<std::string> linesContaining(std::string_view text) const {
        std::vector<std::string> found;
        for (const std::string& line : log_.lines())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
    bool logged(std::string_view line) const {
        for (const std::string& l : log_.lines())
            if (l == line) return true;
        return false;
    }
    std::filesystem::path data() const { return std::filesystem::path(folder_.path()) / "data"; }

private:
    std::filesystem::path scenes() const { return std::filesystem::path(folder_.path()) / "scenes"; }
    std::vector<std::filesystem::path> folders(bool withContent) {
        std::filesystem::create_directories(scenes());
        std::vector<std::filesystem::path> list{scenes()};
        if (withContent) list.emplace_back(std::filesystem::path(CARSIM_SOURCE_DIR) / "content" / "scenes");
        return list;
    }

    ScratchFolder folder_;
    PosixFileSystem posix_;
    SwitchableDisk disk_;
    Registry registry_;
    SceneLibrary library_;
    Log log_;
    bool asTheGame_;
    std::unique_ptr<Program> program_;
};

}  // namespace carsim
