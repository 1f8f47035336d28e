#include "missions/stars.h"

#include "numbers/number_text.h"
#include "platform/save_store.h"

namespace carsim {

void StarPickup::onTick() {
    self().rotate({0, spinSpeed_ * time().frameDelta(), 0});
}

// Counts for any body. Only turning the star's object off (with the star's zone inside it) stops a
// second count; the coin sound is turned off and on so that it starts anew.
void StarPickup::onZoneEnter(const SceneObject&) {
    starObject_.turnOff();
    coinSound_.turnOff();
    runCounter_->addStar(row_.mission);
    coinSound_.turnOn();
}

// The read only checks that the run key exists: the run display never creates it.
void StarRunDisplay::onTick() {
    runText_ = store().read(row_.runKey);
    runText_ = formatNumber(runCounter_->count(row_.mission));
    store().write(row_.runKey, runText_);
    countDisplay_.turnOn();
    log(runText_);
    countLabel_.setText(runText_);
}

void BestStarKeeper::onTick() {
    bestText_ = store().read(row_.bestKey);
    runText_ = store().read(row_.runKey);
}

// Compares as numbers ("12" beats "9"); the best is written back even when it stands.
void BestStarKeeper::onZoneEnter(const SceneObject&) {
    const float run = parseNumber(runText_);
    const float best = parseNumber(bestText_);
    if (run >= best) bestText_ = runText_;
    store().write(row_.bestKey, bestText_);
}

// The log line is the mission-2 best of the previous frame, empty on the first.
void MenuStarDisplay::onTick() {
    log(bestTexts_[1]);
    for (const StarRow& row : kStarRows) bestTexts_[row.mission - 1] = store().read(row.bestKey);
    for (size_t i = 0; i < bestLabels_.size(); ++i) bestLabels_[i].setText(bestTexts_[i]);
}

}  // namespace carsim
