#include "missions/clock.h"

#include "store/clock_text.h"

namespace carsim {

void MissionClock::onBegin() {
    TimerOn = true;
}

// The time-up comes one frame after the time reached 0, so the last text (00:01 or below) shows once.
void MissionClock::onTick() {
    if (!TimerOn) return;
    if (TimeLeft > 0) {
        TimeLeft -= time().frameDelta();
        updateTimer(TimeLeft);
        return;
    }
    log("Time is UP!");
    TimeLeft = 0;
    TimerOn = false;
    scenes().switchTo(row_.timeUpScene);
}

void MissionClock::updateTimer(float seconds) {
    TimerTxt.setText(clockText(seconds, countdownLead));
}

// Begun while another pause holds the step at 0, it keeps the normal step, so its resume moves physics.
void PauseTime::onBegin() {
    savedStep_ = time().physicsStepToKeep();
}

// Applied again every frame: while the object stays on, an unpause holds only until the next frame.
void PauseTime::onTick() {
    time().setSpeedFactor(0);
    time().setPhysicsStep(savedStep_ * time().speedFactor());
}

void PauseTime::unpause() {
    globals().setAudioPaused(false);
    time().setSpeedFactor(1);
    time().setPhysicsStep(savedStep_ * time().speedFactor());
}

}  // namespace carsim
