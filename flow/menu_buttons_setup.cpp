// The two set-ups of BUTTONS: they bring the save keys into being with their starting values, each
// key written through the string field named after it.
#include <span>

#include "catalogue/keys.h"
#include "flow/menu_buttons.h"
#include "platform/save_store.h"

namespace carsim {
namespace {

constexpr std::span<const std::string_view> one(const std::string_view& key) {
    return {&key, 1};
}

}  // namespace

struct ButtonsKeyFields {
    // A family of ten keys in mission order, or one key, with its fields and its starting value.
    struct Group {
        std::span<const std::string_view> keys;
        std::span<std::string> (*fields)(MenuButtons&);
        std::string_view start;
    };

    template <MenuButtons::Family MenuButtons::*fields>
    static std::span<std::string> family(MenuButtons& buttons) {
        return buttons.*fields;
    }
    template <std::string MenuButtons::*field>
    static std::span<std::string> single(MenuButtons& buttons) {
        return {&(buttons.*field), 1};
    }

    using B = MenuButtons;
    static constexpr Group recordmission{keys::runTime, family<&B::recordmission>, "0"};
    static constexpr Group recordmissionold{keys::bestTime, family<&B::recordmissionold>, "0"};
    static constexpr Group cityrecordmission{keys::cityRunTime, family<&B::cityrecordmission>, "0"};
    static constexpr Group cityrecordmissionold{keys::cityBestTime, family<&B::cityrecordmissionold>, "0"};
    static constexpr Group starcollectionofmission{keys::runStars, family<&B::starcollectionofmission>, "0"};
    static constexpr Group starcollectionofmissionold{keys::bestStars, family<&B::starcollectionofmissionold>,
                                                      "0"};
    static constexpr Group missionfull{keys::mastered, family<&B::missionfull>, "0"};
    static constexpr Group color{one(keys::paintColour), single<&B::color>, "0"};
    static constexpr Group stuff{one(keys::modeCode), single<&B::stuff>, "0"};
    static constexpr Group graphics{one(keys::graphicsLevel), single<&B::graphics>, "0"};
    static constexpr Group aspect{one(keys::viewAspect), single<&B::aspect>, "0"};
    static constexpr Group keepinmind{one(keys::storyProgress), single<&B::keepinmind>, "0"};
    static constexpr Group keepinmind2{one(keys::cityRunProgress), single<&B::keepinmind2>, "10"};
    static constexpr Group CARSELECTED{one(keys::selectedCar), single<&B::CARSELECTED>, "PRIDE"};

    // Every key, in the order the first-run set-up writes them. /keepinmind2.txt, which the first-run
    // gate waits for, comes late, so a set-up that fails early leaves the gate's panel up.
    static constexpr std::array<const Group*, 14> firstRun = {&recordmission,
                                                              &recordmissionold,
                                                              &cityrecordmission,
                                                              &cityrecordmissionold,
                                                              &starcollectionofmissionold,
                                                              &color,
                                                              &stuff,
                                                              &graphics,
                                                              &aspect,
                                                              &keepinmind,
                                                              &keepinmind2,
                                                              &CARSELECTED,
                                                              &missionfull,
                                                              &starcollectionofmission};
    // The second set-up starts the city runs, stars and rewards over, and keeps story and settings.
    static constexpr std::array<const Group*, 6> secondRun = {
        &cityrecordmission, &cityrecordmissionold, &starcollectionofmissionold,
        &keepinmind2,       &missionfull,          &starcollectionofmission};

    static void write(MenuButtons& buttons, std::span<const Group* const> groups) {
        for (const Group* group : groups) {
            const std::span<std::string> fields = group->fields(buttons);
            for (size_t i = 0; i < group->keys.size(); ++i) {
                fields[i] = group->start;
                buttons.store().write(group->keys[i], fields[i]);
            }
        }
    }
};

// A key's field is the key without its slash and ".txt": "/recordmission3.txt" is recordmission3.
void MenuButtons::describeKeyFields(Schema<MenuButtons>& s) {
    for (const ButtonsKeyFields::Group* group : ButtonsKeyFields::firstRun) {
        for (size_t i = 0; i < group->keys.size(); ++i) {
            const std::string_view key = group->keys[i];
            s.field(std::string(key.substr(1, key.size() - 5)),
                    [group, i](MenuButtons& b) -> std::string& { return group->fields(b)[i]; });
        }
    }
}

void MenuButtons::firstpanel() {
    ButtonsKeyFields::write(*this, ButtonsKeyFields::firstRun);
}

void MenuButtons::firstpanel2() {
    ButtonsKeyFields::write(*this, ButtonsKeyFields::secondRun);
}

}  // namespace carsim
