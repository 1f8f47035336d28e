#pragma once
// The faults of one course description, every one told once at its field, as
// FILE:LINE:COLUMN: FIELD: REASON. A step that cannot go on past its fault leaves by `fail`, and the
// `orElse` around it goes on with the next step, so one fault never hides another.
#include <string>
#include <vector>

#include "engine/json_file.h"

namespace carsim::courses {

class DescriptionFaults {
public:
    // `source` is the text as read, for the fields' places; null names the fields only.
    DescriptionFaults(std::string file, const JsonReading* source)
        : file_(std::move(file)), source_(source) {}

    void tell(const std::string& at, const std::string& reason) const;
    [[noreturn]] void fail(const std::string& at, const std::string& reason) const;

    // The step's value, or `fallback` when it left by `fail`. What stands in is never written: a
    // description with a fault lays nothing.
    template <class T, class Step>
    T orElse(T fallback, Step&& step) const {
        try {
            return step();
        } catch (const Refused&) {
            return fallback;
        }
    }
    template <class Step>
    void attempt(Step&& step) const {
        orElse(0, [&] {
            step();
            return 0;
        });
    }

    const std::vector<std::string>& lines() const { return lines_; }
    void throwIfAny() const;  // a DescriptionError of every line

private:
    struct Refused {};

    std::string file_;
    const JsonReading* source_;
    mutable std::vector<std::string> lines_;
};

}  // namespace carsim::courses
