#include "flow/loading_screen.h"

#include "numbers/number_text.h"

namespace carsim {
namespace {

// Persian, shaped and in visual order: "in the middle of loading..." and "done!".
constexpr std::string_view kLoadingText = "...ﯼﺭﺍﺰﮔﺭﺎﺑ ﻝﺎﺣ ﺭﺩ ";
constexpr std::string_view kDoneText = "!ﻪﻠﺣ";
// A load holds at this progress until it may activate.
constexpr float kReady = 0.9f;

}  // namespace

// Only the speed comes back at the start: the physics step waits for the first resume, if any.
void LoadingScreen::onBegin() {
    keptStep_ = time().physicsStepToKeep();
    time().setSpeedFactor(1);
    loadAgainButton_.addListener(*this, kStartLoadAction);
    startLoad();
}

void LoadingScreen::startLoad() {
    startRoutine(load());
}

Routine LoadingScreen::load() {
    co_await nextFrame();
    const SceneLoad target = scenes().loadAsync(row_.target);
    target.allowActivation(false);
    log("Pro :" + formatNumber(target.progress()));
    while (!target.isDone()) {
        statusLabel_.setText(kLoadingText);
        if (target.progress() >= kReady) {
            statusLabel_.setText(kDoneText);
            target.allowActivation(true);
        }
        co_await nextFrame();
        if (row_.resumesWhileWaiting) time().resume(keptStep_);
    }
}

}  // namespace carsim
