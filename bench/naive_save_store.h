#pragma once
// The save store done the naive way, for the benchmarks to compare the game's with: every call opens
// the key's file, reads or writes it, and closes it again; a write truncates the file and writes the
// text in place, which a kill can leave empty or torn. Never for the game.
#include <map>
#include <string>
#include <string_view>

#include "platform/save_store.h"

namespace carsim {

class NaiveSaveStore final : public SaveStore {
public:
    explicit NaiveSaveStore(std::string folder) : folder_(std::move(folder)) {}

    const std::string& read(std::string_view key) override;
    void write(std::string_view key, std::string_view text) override;
    bool exists(std::string_view key) override;

private:
    std::string folder_;
    std::map<std::string, std::string, std::less<>> lastRead_;  // what read() returned, by key
};

}  // namespace carsim
