#include "missions/city_setup.h"

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

using C = CityVariants;

// The split screen is a game of its own; every other game is a one-player game.
constexpr std::array<C::Setup, 14> CityVariants::setups = {{
    {"8", {&C::mission9stuff, &C::cityformission9timer, &C::cityformission9info, &C::singleplayerstuff}},
    {"9", {&C::mission10stuff, &C::cityformission10timer, &C::cityformission10info, &C::singleplayerstuff}},
    {"22", {&C::citystuff, &C::singleplayerstuff}},
    {"33", {&C::splitscreen}},
    {"11", {&C::mission1citystuff, &C::citymissiontimer1, &C::singleplayerstuff}},
    {"12", {&C::mission2citystuff, &C::citymissiontimer2, &C::singleplayerstuff}},
    {"13", {&C::mission3citystuff, &C::citymissiontimer3, &C::singleplayerstuff}},
    {"14", {&C::mission4citystuff, &C::citymissiontimer4, &C::singleplayerstuff}},
    {"15", {&C::mission5citystuff, &C::citymissiontimer5, &C::singleplayerstuff}},
    {"16", {&C::mission6citystuff, &C::citymissiontimer6, &C::singleplayerstuff}},
    {"17", {&C::mission7citystuff, &C::citymissiontimer7, &C::singleplayerstuff}},
    {"18", {&C::mission8citystuff, &C::citymissiontimer8, &C::singleplayerstuff}},
    {"19", {&C::mission9citystuff, &C::citymissiontimer9, &C::singleplayerstuff}},
    {"20", {&C::mission10citystuff, &C::citymissiontimer10, &C::singleplayerstuff}},
}};

void CityVariants::onBegin() {
    // Undoes a pause that was on when the previous scene was left.
    time().setSpeedFactor(1);
    stuff = store().read(keys::modeCode);
    for (const Setup& setup : setups) {
        if (stuff != setup.code) continue;
        for (SceneObject CityVariants::*object : setup.objects)
            if (object) (this->*object).turnOn();
        return;
    }
}

void CityVariants::onTick() {
    log(stuff);
}

}  // namespace carsim
