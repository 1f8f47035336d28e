#include "missions/city_setup.h"

#include <algorithm>
#include <optional>
#include <span>

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {
namespace {

// Where `code` stands in `codes` (exact text), if it does.
std::optional<size_t> indexOf(std::span<const std::string_view> codes, const std::string& code) {
    const auto found = std::ranges::find(codes, code);
    if (found == codes.end()) return std::nullopt;
    return static_cast<size_t>(found - codes.begin());
}

}  // namespace

void CityVariants::describe(Schema<CityVariants>& s) {
    using C = CityVariants;
    s.field("stuff", &C::modeCode_);
    for (size_t i = 0; i < kStoryInCityCodes.size(); ++i) {
        s.field(std::string(kStoryInCityContentFields[i]),
                [i](C& c) -> SceneObject& { return c.storyContent_[i]; });
        s.field(std::string(kStoryInCityClockFields[i]),
                [i](C& c) -> SceneObject& { return c.storyClocks_[i]; });
        s.field(std::string(kStoryInCityInfoFields[i]),
                [i](C& c) -> SceneObject& { return c.storyInfo_[i]; });
    }
    s.field("citystuff", &C::freeCityContent_);
    for (size_t i = 0; i < kCityRunCodes.size(); ++i)
        s.field(std::string(kCityRunContentFields[i]),
                [i](C& c) -> SceneObject& { return c.cityRunContent_[i]; });
    for (size_t i = 0; i < kCityRunCodes.size(); ++i)
        s.field(std::string(kCityRunClockFields[i]),
                [i](C& c) -> SceneObject& { return c.cityRunClocks_[i]; });
    s.field("singleplayerstuff", &C::onePlayerObjects_);
    s.field("splitscreen", &C::splitScreenObjects_);
}

// The codes are tried in this order, and the first that matches is set up; any other code sets up
// nothing.
void CityVariants::onBegin() {
    // Undoes a pause that was on when the previous scene was left. It sets the speed alone and leaves
    // the physics step as it is, so it is not time().resume().
    time().setSpeedFactor(1);
    modeCode_ = store().read(keys::modeCode);
    if (const auto story = indexOf(kStoryInCityCodes, modeCode_))
        setUp({&storyContent_[*story], &storyClocks_[*story], &storyInfo_[*story], &onePlayerObjects_});
    else if (modeCode_ == kFreeCityCode)
        setUp({&freeCityContent_, &onePlayerObjects_});
    else if (modeCode_ == kSplitScreenCode)
        setUp({&splitScreenObjects_});
    else if (const auto run = indexOf(kCityRunCodes, modeCode_))
        setUp({&cityRunContent_[*run], &cityRunClocks_[*run], &onePlayerObjects_});
}

void CityVariants::onTick() {
    log(modeCode_);
}

// One by one, so an unassigned object stops the set-up with the objects before it on.
void CityVariants::setUp(std::initializer_list<const SceneObject*> game) const {
    for (const SceneObject* object : game) object->turnOn();
}

}  // namespace carsim
