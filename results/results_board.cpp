#include "results/results_board.h"

#include "catalogue/field_names.h"
#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

void ResultsBoard::describe(Schema<ResultsBoard>& s) {
    s.field("Username_field", &ResultsBoard::nameEntry_);
    s.field("PLAYERNAME", &ResultsBoard::playerName_);
    s.field("recordstitle", &ResultsBoard::title_);
    for (size_t i = 0; i < kMissionCount; ++i) {
        const int n = static_cast<int>(i) + 1;
        s.field(fieldNamedAfter(keys::bestTime[i]),
                [i](ResultsBoard& b) -> std::string& { return b.storyBests_[i]; });
        s.field(fieldNamedAfter(keys::cityBestTime[i]),
                [i](ResultsBoard& b) -> std::string& { return b.cityBests_[i]; });
        s.field(numbered("m", n, "text"), [i](ResultsBoard& b) -> TextLabel& { return b.storyLabels_[i]; });
        s.field(numbered("cm", n, "text"), [i](ResultsBoard& b) -> TextLabel& { return b.cityLabels_[i]; });
    }
    s.action("unsername", &ResultsBoard::unsername);
}

// Until a name was ever saved the read fails every frame, and the board keeps its authored texts.
void ResultsBoard::onTick() {
    playerName_ = store().read(keys::playerName);
    if (playerName_.empty()) playerName_ = kPlayerWord;
    log(playerName_);
    title_.setText({kTitleAfterName, playerName_, kTitleBeforeName});
    showBests(keys::bestTime, storyBests_, storyLabels_);
    showBests(keys::cityBestTime, cityBests_, cityLabels_);
}

// A best time shows as stored, in seconds with every decimal it was stored with.
void ResultsBoard::showBests(const MissionColumn& bestKeys, Missions& bests, const Labels& labels) {
    for (size_t i = 0; i < bests.size(); ++i) {
        bests[i] = store().read(bestKeys[i]);
        labels[i].setText({bests[i], kSeconds});
    }
}

// The title sets the name between two texts in visual order, so the name is stored as the board shows
// it: a Persian name shaped and right to left, a Latin one as typed (the shaper leaves it so).
void ResultsBoard::unsername() {
    playerName_ = shaper().shape(nameEntry_.text(), {});
    store().write(keys::playerName, playerName_);
}

}  // namespace carsim
