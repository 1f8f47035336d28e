#pragma once
// The save store as the game logic sees it: one small text per save key, the key being a fixed file
// name such as "/stuff.txt". The engine keeps the texts in files (engine/file_save_store.h).
#include <string>
#include <string_view>

namespace carsim {

class SaveStore {
public:
    virtual ~SaveStore() = default;
    // The key's whole text, valid until the key's next write; throws MissingKey when the key does not
    // exist, HandlerFailure on any other read error.
    virtual const std::string& read(std::string_view key) = 0;
    // Creates or replaces the key's text; throws WriteFailed when it cannot be stored, and then the key
    // keeps its old text.
    virtual void write(std::string_view key, std::string_view text) = 0;
    virtual bool exists(std::string_view key) = 0;
};

}  // namespace carsim
