#pragma once
// The values that every component of one class shares, by class and name; they outlive scenes and
// go with the program.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services.h"

namespace carsim {

class ClassValueTable final : public ClassValues {
public:
    std::string& classValue(std::string_view className, std::string_view name) override {
        return values_[{std::string(className), std::string(name)}];
    }

private:
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> values_;
};

}  // namespace carsim
