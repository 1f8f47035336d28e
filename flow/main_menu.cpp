#include "flow/main_menu.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "catalogue/field_names.h"
#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {
namespace {

// What one progress value offers: the buttons of missions 1 to `buttons`, and the marker and
// information panel of mission `completed` (0: none), plus the last panel after the whole story.
struct ProgressRow {
    std::string_view value;
    int buttons;
    int completed;
    bool final = false;
};

constexpr ProgressRow kStory[] = {{"0", 1, 0}, {"1", 2, 1},  {"2", 3, 2},         {"3", 4, 3},
                                  {"4", 5, 4}, {"5", 6, 5},  {"6", 7, 6},         {"7", 8, 7},
                                  {"8", 9, 8}, {"9", 10, 9}, {"10", 10, 10, true}};
// "19" and "20" both offer all ten runs and differ only in the panel.
constexpr ProgressRow kCityRuns[] = {{"10", 1, 0}, {"11", 2, 1},  {"12", 3, 2},  {"13", 4, 3},
                                     {"14", 5, 4}, {"15", 6, 5},  {"16", 7, 6},  {"17", 8, 7},
                                     {"18", 9, 8}, {"19", 10, 9}, {"20", 10, 10}};

// The row whose value the progress text equals exactly, if any.
const ProgressRow* rowOf(std::span<const ProgressRow> rows, const std::string& progress) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&progress](const ProgressRow& r) { return r.value == progress; });
    return row == rows.end() ? nullptr : &*row;
}

}  // namespace

void MainMenu::describe(Schema<MainMenu>& s) {
    s.field("stuff", &MainMenu::modeCode_);
    s.field("keepinmind", &MainMenu::storyProgress_);
    s.field("keepinmind2", &MainMenu::cityRunProgress_);
    s.field("color", &MainMenu::paintColour_);
    s.field("firstpanel", &MainMenu::firstRunPanel_);
    for (int n = 1; n <= 10; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        s.field(numbered("mission", n), [i](MainMenu& m) -> SceneObject& { return m.storyButtons_[i]; });
        s.field(numbered("mission", n, "completed"),
                [i](MainMenu& m) -> SceneObject& { return m.completedMarkers_[i]; });
        s.field(numbered("infomissioncompleted", n),
                [i](MainMenu& m) -> SceneObject& { return m.storyInfoPanels_[i]; });
        s.field(numbered("citymission", n),
                [i](MainMenu& m) -> SceneObject& { return m.cityRunButtons_[i]; });
        s.field(numbered("cityinfomissioncompleted", n),
                [i](MainMenu& m) -> SceneObject& { return m.cityRunInfoPanels_[i]; });
    }
    s.field("infomissioncompletedfinal", &MainMenu::finalInfoPanel_);
    s.action("writeStuffToFile", &MainMenu::writeModeCode);
    s.action("readStufFromFile", &MainMenu::logModeCode);
}

void MainMenu::onBegin() {
    if (store().exists(keys::paintColour)) return;
    paintColour_ = "1";
    store().write(keys::paintColour, paintColour_);
}

// The first-run panel goes off before the buttons come on and again after each row, since what a row
// turns on (the onCreate of a component on a button) may turn the panel back on.
void MainMenu::onTick() {
    modeCode_ = store().read(keys::modeCode);  // unused, but a missing mode code stops the menu
    storyProgress_ = store().read(keys::storyProgress);
    cityRunProgress_ = store().read(keys::cityRunProgress);
    firstRunPanel_.turnOff();
    if (const ProgressRow* row = rowOf(kStory, storyProgress_)) {
        showStory(row->buttons, row->completed, row->final);
        firstRunPanel_.turnOff();
    }
    if (cityRunProgress_ == "0") {  // the one repair: a progress of "0" means no city run won
        cityRunProgress_ = "10";
        store().write(keys::cityRunProgress, cityRunProgress_);
    }
    if (const ProgressRow* row = rowOf(kCityRuns, cityRunProgress_)) {
        showCityRuns(row->buttons, row->completed);
        firstRunPanel_.turnOff();
    }
}

// Only the marker and panel of the mission the progress names: earlier markers keep the scene's state.
void MainMenu::showStory(int buttons, int completed, bool final) const {
    for (int n = 1; n <= buttons; ++n) storyButtons_[static_cast<size_t>(n - 1)].turnOn();
    if (completed > 0) {
        completedMarkers_[static_cast<size_t>(completed - 1)].turnOn();
        storyInfoPanels_[static_cast<size_t>(completed - 1)].turnOn();
    }
    if (final) finalInfoPanel_.turnOn();
}

void MainMenu::showCityRuns(int buttons, int completed) const {
    for (int n = 1; n <= buttons; ++n) cityRunButtons_[static_cast<size_t>(n - 1)].turnOn();
    if (completed > 0) cityRunInfoPanels_[static_cast<size_t>(completed - 1)].turnOn();
}

void MainMenu::writeModeCode() {
    modeCode_ = "1";
    store().write(keys::modeCode, modeCode_);
}

void MainMenu::logModeCode() {
    modeCode_ = store().read(keys::modeCode);
    log(modeCode_);
}

}  // namespace carsim
