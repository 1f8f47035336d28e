#pragma once
// The one family of failures that ends a handler invocation. The store, the number parser and the
// object handles throw them; only the engine's dispatcher catches them, logs
// "CLASS.HANDLER failed: REASON" and goes on with the next handler. what() is the REASON.
#include <stdexcept>
#include <string>
#include <string_view>

namespace carsim {

// What a failure quotes of a text, key or name: all of it up to 64 bytes, else its first 64 bytes
// (fewer, so as not to cut a UTF-8 character) followed by "…". A failing onTick logs its reason every
// frame, and a save key may hold a long text.
inline std::string excerpt(std::string_view text) {
    constexpr size_t longest = 64;
    if (text.size() <= longest) return std::string(text);
    size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // inside a character
    return std::string(text.substr(0, end)) + "\u2026";
}

class HandlerFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MissingKey : public HandlerFailure {
public:
    explicit MissingKey(std::string_view key) : HandlerFailure("missing key " + excerpt(key)) {}
};

class NotANumber : public HandlerFailure {
public:
    explicit NotANumber(std::string_view text) : HandlerFailure("not a number \"" + excerpt(text) + "\"") {}
};

class Unassigned : public HandlerFailure {
public:
    explicit Unassigned(std::string_view field) : HandlerFailure("unassigned " + excerpt(field)) {}
};

class WriteFailed : public HandlerFailure {
public:
    WriteFailed(std::string_view key, std::string_view error)
        : HandlerFailure("write failed " + excerpt(key) + ": " + std::string(error)) {}
};

}  // namespace carsim
