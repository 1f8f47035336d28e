#include "missions/record_time.h"

#include "numbers/clock_text.h"
#include "numbers/number_text.h"
#include "platform/save_store.h"

namespace carsim {

// Counts game time, so a paused game stops the run time. A missing key stops the tick before the
// time is counted.
void RecordTime::onTick() {
    runTimeDisplay_.turnOn();
    runText_ = store().read(row_.runKey);
    bestText_ = store().read(row_.bestKey);
    if (!counting_) return;
    runTime_ += time().frameDelta();
    showRunTime(runTime_);
    runText_ = formatNumber(runTime_);
    store().write(row_.runKey, runText_);
}

// The run time made at the last tick becomes the best unless it is slower (compared as numbers); the
// text is taken over as it stands.
void RecordTime::onZoneEnter(const SceneObject&) {
    if (bestText_ != "0") {
        const float run = parseNumber(runText_);
        const float best = parseNumber(bestText_);
        if (!(run <= best)) return;  // slower, or a "NaN" that compares with nothing
    }
    bestText_ = runText_;
    store().write(row_.bestKey, bestText_);
}

void RecordTime::showRunTime(float seconds) {
    runTimeLabel_.setText(clockText(seconds, elapsedLead));
}

void BestTimeDisplay::onBegin() {
    if (!row_.readsAtBegin) return;
    for (size_t i = 0; i < row_.bestKeys.size(); ++i) bestTexts_[i] = store().read(row_.bestKeys[i]);
}

// The first missing or malformed best stops the frame's handler, so later labels keep their text.
void BestTimeDisplay::onTick() {
    for (size_t i = 0; i < row_.bestKeys.size(); ++i) {
        bestTexts_[i] = store().read(row_.bestKeys[i]);
        bestTimes_[i] = parseNumber(bestTexts_[i]);
        bestLabels_[i].setText(clockText(bestTimes_[i], elapsedLead));
        if (row_.logsBest) log(bestTexts_[i]);
    }
}

}  // namespace carsim
