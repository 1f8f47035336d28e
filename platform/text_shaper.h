#pragma once
#include <string>
#include <string_view>

namespace carsim {

// Turns logical-order Persian text into the shaped, visual-order text that labels show as it stands.
class TextShaper {
public:
    virtual ~TextShaper() = default;
    virtual std::string shape(std::string_view logical) const = 0;
};

}  // namespace carsim
