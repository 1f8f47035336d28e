#pragma once
// The city scene hosts several games; cityvariants reads the mode code once when the scene begins and
// turns on the objects of the chosen game. It only turns objects on, so the scene has them all off.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// Story missions 9 and 10 are played in the city, set up by the mode codes "8" and "9".
struct StoryInCity {
    std::string_view code;
    int mission;
};

inline constexpr std::array<StoryInCity, 2> kStoryInCity = {{{"8", 9}, {"9", 10}}};

// The mode codes of the city runs of missions 1 to 10.
inline constexpr std::array<std::string_view, 10> kCityRunCodes = {"11", "12", "13", "14", "15",
                                                                   "16", "17", "18", "19", "20"};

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
    std::array<SceneObject, kStoryInCity.size()> storyContent_;
    std::array<SceneObject, kStoryInCity.size()> storyClocks_;
    std::array<SceneObject, kStoryInCity.size()> storyInfo_;
    SceneObject freeCityContent_;
    std::array<SceneObject, kCityRunCodes.size()> cityRunContent_;
    std::array<SceneObject, kCityRunCodes.size()> cityRunClocks_;
    SceneObject onePlayerObjects_;  // turned on last for every game but the split screen
    SceneObject splitScreenObjects_;
};

}  // namespace carsim
