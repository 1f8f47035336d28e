/*
 * Gathers one description's fault lines, which `throwIfAny` turns into a single DescriptionError
 * once reading is over.
 */
#include "tools/courses/description_faults.h"

#include <algorithm>

#include "tools/courses/description.h"

namespace carsim::courses {

void DescriptionFaults::tell(const std::string& at, const std::string& reason) const {
    const std::string line = describedFault(file_, source_, at, reason);
    // Compared as whole lines, so one field may have several different faults.
    if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(line);
}

void DescriptionFaults::fail(const std::string& at, const std::string& reason) const {
    tell(at, reason);
    throw Refused{};
}

void DescriptionFaults::throwIfAny() const {
    if (!lines_.empty()) throw DescriptionError(lines_);
}

}  // namespace carsim::courses
