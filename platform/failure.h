#pragma once
// The one family of failures that ends a handler invocation. The store, the number parser and the
// object handles throw them; only the engine's dispatcher catches them, logs
// "CLASS.HANDLER failed: REASON" and goes on with the next handler. what() is the REASON.
#include <stdexcept>
#include <string>
#include <string_view>

namespace carsim {

class HandlerFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MissingKey : public HandlerFailure {
public:
    explicit MissingKey(std::string_view key) : HandlerFailure("missing key " + std::string(key)) {}
};

class NotANumber : public HandlerFailure {
public:
    explicit NotANumber(std::string_view text)
        : HandlerFailure("not a number \"" + std::string(text) + "\"") {}
};

class Unassigned : public HandlerFailure {
public:
    explicit Unassigned(std::string_view field) : HandlerFailure("unassigned " + std::string(field)) {}
};

class WriteFailed : public HandlerFailure {
public:
    WriteFailed(std::string_view key, std::string_view error)
        : HandlerFailure("write failed " + std::string(key) + ": " + std::string(error)) {}
};

}  // namespace carsim
