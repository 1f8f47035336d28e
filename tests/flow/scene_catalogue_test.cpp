// The content holds every scene the game names, and every scene that a component switches or loads
// to; each loading and redirect scene carries the component that makes it work.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/game_registry.h"
#include "catalogue/scene_names.h"
#include "engine/scene_loader.h"
#include "flow/loading_screen.h"
#include "flow/menu_buttons.h"
#include "flow/redirect.h"
#include "missions/clock.h"
#include "missions/zones.h"

namespace carsim {
namespace {

// The game's real content folder, not a fixture, so adding, renaming or removing a scene file
// there can fail the tests below.
const std::filesystem::path kContent = std::filesystem::path(CARSIM_SOURCE_DIR) / "content";

// Flattens the single scene names and the numbered families into one list of owned strings.
// Duplicates are kept on purpose, because the caller compares the list with a set to find them.
std::vector<std::string> catalogue() {
    std::vector<std::string> names;
    // Generic, since it takes both a temporary vector and the catalogue's own families; the range
    // insert builds a std::string from each element.
    auto add = [&names](const auto& family) { names.insert(names.end(), family.begin(), family.end()); };
    add(std::vector<std::string_view>{scenes::firstMenu, scenes::loadingMenu, scenes::loadingCity,
                                      scenes::city, scenes::loadingParadise, scenes::paradise,
                                      scenes::cityRunWin, scenes::mission1WaterLoss,
                                      scenes::mission2MissileLoss, scenes::mission1TimeUpLoss});
    add(scenes::loadingMission);
    add(scenes::level);
    add(scenes::loadingMissionWin);
    add(scenes::missionWin);
    add(scenes::loadingTimeUp);
    add(scenes::missionTimeUp);
    add(scenes::loadingWaterLoss);
    add(scenes::waterLoss);
    return names;
}

TEST(SceneCatalogue, ContentHoldsExactlyTheEightySixScenes) {
    const std::vector<std::string> names = catalogue();
    const std::set<std::string> unique(names.begin(), names.end());
    // A set drops repeats silently, so the comparison with the content below could not notice a
    // name listed twice; the fixed count does. A scene added to the catalogue must raise this
    // number too.
    EXPECT_EQ(unique.size(), 86u) << "a name is listed twice";
    // No other scene: missions 9 and 10, for one, have no level of their own.
    const auto inContent = SceneLibrary({kContent / "scenes"}).names();
    // Equality works both ways: a catalogue name without a scene fails, and so does a scene that
    // the catalogue lacks.
    EXPECT_EQ(std::set<std::string>(inContent.begin(), inContent.end()), unique);
}

TEST(SceneCatalogue, EverySceneThatAComponentSwitchesOrLoadsToExists) {
    // The city loader's target is a lone constant outside the row tables, so it seeds the list.
    std::vector<std::string_view> targets{kCityLoader};
    for (const LoaderRow& row : kLoaders) targets.push_back(row.target);
    for (const RedirectRow& row : kRedirects) targets.push_back(row.target);
    for (const SceneAction& row : kSceneActions) targets.push_back(row.scene);
    for (const ClockRow& row : kClockRows) targets.push_back(row.timeUpScene);
    for (const SwitchRow& row : kZoneSwitchRows) targets.push_back(row.target);
    const SceneLibrary library({kContent / "scenes"});
    // EXPECT rather than ASSERT, so one run reports every missing target.
    for (std::string_view target : targets) EXPECT_TRUE(library.find(target)) << "no scene " << target;
}

TEST(SceneCatalogue, LoadingAndRedirectScenesCarryTheirComponent) {
    // Scene name first, then the component class it must carry. The two can differ, as for
    // loadingparadise here and the time-up scenes below.
    std::vector<std::pair<std::string, std::string>> carriers = {{"loadingmenu", "loadingmenu"},
                                                                 {"loadingcity", "loadingcity"},
                                                                 {"loadingparadise", "loadingcityparadise"}};
    for (int n = 1; n <= 10; ++n) {
        const std::string number = std::to_string(n);
        // Only missions 1 to 8 have this loading scene, while the other three families run to 10:
        // 3 + 8 + 3 × 10 = 41 pairs in all.
        if (n <= 8) carriers.emplace_back("loadingmission" + number, "loadingmission" + number);
        carriers.emplace_back("loadingmissionwin" + number, "loadingmissionwin" + number);
        carriers.emplace_back("loadingtimeup" + number, "loadingmissiontimeup" + number);
        carriers.emplace_back("loadingmissionab" + number, "loadingmissionab" + number);
    }
    Registry registry;
    registerGame(registry);
    const SceneLibrary library({kContent / "scenes"});
    for (const auto& [name, component] : carriers) {
        const auto scene = loadScene(*library.find(name), name, registry, nullptr);
        // A projection, not a lambda capturing `component`: Clang 14 cannot capture a structured binding.
        const auto className = [](const ComponentSlot* slot) -> const std::string& {
            return slot->info->name;
        };
        // One slot of the class anywhere in the scene's order is enough; which object holds it is
        // not checked.
        const bool carried = std::ranges::find(scene->order, component, className) != scene->order.end();
        EXPECT_TRUE(carried) << name << " does not carry " << component;
    }
}

}  // namespace
}  // namespace carsim
