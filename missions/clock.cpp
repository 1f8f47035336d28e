#include "missions/clock.h"

#include "numbers/clock_text.h"

namespace carsim {

void MissionClock::onBegin() {
    running_ = true;
}

// The time-up comes one frame after the time reached 0, so the last text (00:01 or below) shows once.
void MissionClock::onTick() {
    if (!running_) return;
    if (timeLeft_ > 0) {
        timeLeft_ -= time().frameDelta();
        showTimeLeft(timeLeft_);
        return;
    }
    log("Time is UP!");
    timeLeft_ = 0;
    running_ = false;
    scenes().switchTo(row_.timeUpScene);
}

void MissionClock::showTimeLeft(float seconds) {
    timeLabel_.setText(clockText(seconds, countdownLead));
}

// Begun while another pause holds the step at 0, it keeps the normal step, so its resume moves physics.
void PauseTime::onBegin() {
    keptStep_ = time().physicsStepToKeep();
}

// Applied again every frame: while the object stays on, a resume holds only until the next frame.
void PauseTime::onTick() {
    time().pause(keptStep_);
}

// It never pauses the audio itself, but its resume brings the sound back whoever muted it.
void PauseTime::resume() {
    globals().setAudioPaused(false);
    time().resume(keptStep_);
}

}  // namespace carsim
