#include "missions/record_time.h"

#include "platform/save_store.h"
#include "store/clock_text.h"
#include "store/number_text.h"

namespace carsim {

// Counts game time, so a paused game stops the run time. A missing key stops the tick before the
// time is counted.
void RecordTime::onTick() {
    timerinUI.turnOn();
    runText_ = store().read(row_.runKey);
    bestText_ = store().read(row_.bestKey);
    if (!TimerOn) return;
    recordtime += time().frameDelta();
    updateTimer(recordtime);
    runText_ = formatNumber(recordtime);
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

void RecordTime::updateTimer(float seconds) {
    TimerTxt.setText(clockText(seconds, elapsedLead));
}

void BestTimeDisplay::onBegin() {
    if (!row_.readsAtBegin) return;
    for (size_t i = 0; i < row_.slots.size(); ++i) texts_[i] = store().read(row_.slots[i].key);
}

// The first missing or malformed best stops the frame's handler, so later labels keep their text.
void BestTimeDisplay::onTick() {
    for (size_t i = 0; i < row_.slots.size(); ++i) {
        texts_[i] = store().read(row_.slots[i].key);
        times_[i] = parseNumber(texts_[i]);
        labels_[i].setText(clockText(times_[i], elapsedLead));
        if (row_.logsBest) log(texts_[i]);
    }
}

}  // namespace carsim
