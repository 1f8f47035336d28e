#pragma once
// The city scene hosts several games; cityvariants reads the mode code once when the scene begins and
// turns on the objects of the chosen game. It only turns objects on, so the scene has them all off.
#include <array>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class CityVariants final : public Component {
public:
    static void describe(Schema<CityVariants>& s) {
        s.field("stuff", &CityVariants::stuff);
        s.field("mission9stuff", &CityVariants::mission9stuff);
        s.field("cityformission9timer", &CityVariants::cityformission9timer);
        s.field("cityformission9info", &CityVariants::cityformission9info);
        s.field("mission10stuff", &CityVariants::mission10stuff);
        s.field("cityformission10timer", &CityVariants::cityformission10timer);
        s.field("cityformission10info", &CityVariants::cityformission10info);
        s.field("citystuff", &CityVariants::citystuff);
        s.field("mission1citystuff", &CityVariants::mission1citystuff);
        s.field("mission2citystuff", &CityVariants::mission2citystuff);
        s.field("mission3citystuff", &CityVariants::mission3citystuff);
        s.field("mission4citystuff", &CityVariants::mission4citystuff);
        s.field("mission5citystuff", &CityVariants::mission5citystuff);
        s.field("mission6citystuff", &CityVariants::mission6citystuff);
        s.field("mission7citystuff", &CityVariants::mission7citystuff);
        s.field("mission8citystuff", &CityVariants::mission8citystuff);
        s.field("mission9citystuff", &CityVariants::mission9citystuff);
        s.field("mission10citystuff", &CityVariants::mission10citystuff);
        s.field("citymissiontimer1", &CityVariants::citymissiontimer1);
        s.field("citymissiontimer2", &CityVariants::citymissiontimer2);
        s.field("citymissiontimer3", &CityVariants::citymissiontimer3);
        s.field("citymissiontimer4", &CityVariants::citymissiontimer4);
        s.field("citymissiontimer5", &CityVariants::citymissiontimer5);
        s.field("citymissiontimer6", &CityVariants::citymissiontimer6);
        s.field("citymissiontimer7", &CityVariants::citymissiontimer7);
        s.field("citymissiontimer8", &CityVariants::citymissiontimer8);
        s.field("citymissiontimer9", &CityVariants::citymissiontimer9);
        s.field("citymissiontimer10", &CityVariants::citymissiontimer10);
        s.field("singleplayerstuff", &CityVariants::singleplayerstuff);
        s.field("splitscreen", &CityVariants::splitscreen);
    }

    void onBegin() override;
    void onTick() override;

private:
    // A mode code and the objects it turns on, in order; unused slots are null.
    struct Setup {
        std::string_view code;
        std::array<SceneObject CityVariants::*, 4> objects;
    };
    // In the order the codes are tried; the first that matches is set up.
    static const std::array<Setup, 14> setups;

    std::string stuff;
    SceneObject mission9stuff, cityformission9timer, cityformission9info;
    SceneObject mission10stuff, cityformission10timer, cityformission10info;
    SceneObject citystuff;
    SceneObject mission1citystuff, mission2citystuff, mission3citystuff, mission4citystuff, mission5citystuff,
        mission6citystuff, mission7citystuff, mission8citystuff, mission9citystuff, mission10citystuff;
    SceneObject citymissiontimer1, citymissiontimer2, citymissiontimer3, citymissiontimer4, citymissiontimer5,
        citymissiontimer6, citymissiontimer7, citymissiontimer8, citymissiontimer9, citymissiontimer10;
    SceneObject singleplayerstuff;
    SceneObject splitscreen;
};

}  // namespace carsim
