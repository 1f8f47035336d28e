#include "missions/city_setup.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "catalogue/field_names.h"
#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {
namespace {

// Where the row whose code is `code` (exact text) stands in `rows`, if there is one.
template <class Rows, class Code = std::identity>
std::optional<size_t> placeOf(const Rows& rows, const std::string& code, Code codeOf = {}) {
    const auto found = std::ranges::find(rows, code, codeOf);
    if (found == std::ranges::end(rows)) return std::nullopt;
    return static_cast<size_t>(found - std::ranges::begin(rows));
}

}  // namespace

void CityVariants::describe(Schema<CityVariants>& s) {
    using C = CityVariants;
    s.field("stuff", &C::modeCode_);
    for (size_t i = 0; i < kStoryInCity.size(); ++i) {
        const int mission = kStoryInCity[i].mission;
        s.field(numbered("mission", mission, "stuff"),
                [i](C& c) -> SceneObject& { return c.storyContent_[i]; });
        s.field(numbered("cityformission", mission, "timer"),
                [i](C& c) -> SceneObject& { return c.storyClocks_[i]; });
        s.field(numbered("cityformission", mission, "info"),
                [i](C& c) -> SceneObject& { return c.storyInfo_[i]; });
    }
    s.field("citystuff", &C::freeCityContent_);
    for (size_t i = 0; i < kCityRunCodes.size(); ++i)
        s.field(numbered("mission", static_cast<int>(i + 1), "citystuff"),
                [i](C& c) -> SceneObject& { return c.cityRunContent_[i]; });
    for (size_t i = 0; i < kCityRunCodes.size(); ++i)
        s.field(numbered("citymissiontimer", static_cast<int>(i + 1)),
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
    if (const auto story = placeOf(kStoryInCity, modeCode_, &StoryInCity::code))
        setUp({&storyContent_[*story], &storyClocks_[*story], &storyInfo_[*story], &onePlayerObjects_});
    else if (modeCode_ == kFreeCityCode)
        setUp({&freeCityContent_, &onePlayerObjects_});
    else if (modeCode_ == kSplitScreenCode)
        setUp({&splitScreenObjects_});
    else if (const auto run = placeOf(kCityRunCodes, modeCode_))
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
