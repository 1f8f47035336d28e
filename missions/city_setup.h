#pragma once
// The city scene hosts several games; cityvariants reads the mode code once when the scene begins and
// turns on the objects of the chosen game. It only turns objects on, so the scene has them all off.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "missions/field_names.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// Story missions 9 and 10, played in the city: their mode codes, and their content, clock and
// information objects by field name.
inline constexpr std::array<std::string_view, 2> kStoryInCityCodes = {"8", "9"};
inline constexpr std::array<std::string_view, 2> kStoryInCityContentFields = {"mission9stuff",
                                                                              "mission10stuff"};
inline constexpr std::array<std::string_view, 2> kStoryInCityClockFields = {"cityformission9timer",
                                                                            "cityformission10timer"};
inline constexpr std::array<std::string_view, 2> kStoryInCityInfoFields = {"cityformission9info",
                                                                           "cityformission10info"};

// The city runs of missions 1 to 10: their mode codes, content and clocks.
inline constexpr MissionNames kCityRunCodes = {"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
inline constexpr MissionNames kCityRunContentFields = {
    "mission1citystuff", "mission2citystuff", "mission3citystuff", "mission4citystuff", "mission5citystuff",
    "mission6citystuff", "mission7citystuff", "mission8citystuff", "mission9citystuff", "mission10citystuff"};
inline constexpr MissionNames kCityRunClockFields = {
    "citymissiontimer1", "citymissiontimer2", "citymissiontimer3", "citymissiontimer4", "citymissiontimer5",
    "citymissiontimer6", "citymissiontimer7", "citymissiontimer8", "citymissiontimer9", "citymissiontimer10"};

inline constexpr std::string_view kFreeCityCode = "22";
inline constexpr std::string_view kSplitScreenCode = "33";

class CityVariants final : public Component {
public:
    static void describe(Schema<CityVariants>& s);

    void onBegin() override;
    void onTick() override;

private:
    void setUp(std::initializer_list<const SceneObject*> game) const;

    std::string modeCode_;
    std::array<SceneObject, kStoryInCityCodes.size()> storyContent_;
    std::array<SceneObject, kStoryInCityCodes.size()> storyClocks_;
    std::array<SceneObject, kStoryInCityCodes.size()> storyInfo_;
    SceneObject freeCityContent_;
    std::array<SceneObject, kCityRunCodes.size()> cityRunContent_;
    std::array<SceneObject, kCityRunCodes.size()> cityRunClocks_;
    SceneObject onePlayerObjects_;  // turned on last for every game but the split screen
    SceneObject splitScreenObjects_;
};

}  // namespace carsim
