#include "flow/loading_screen.h"

#include "store/number_text.h"

namespace carsim {
namespace {

// Persian, shaped and in visual order: "in the middle of loading..." and "done!".
constexpr std::string_view kLoadingText = "...ﯼﺭﺍﺰﮔﺭﺎﺑ ﻝﺎﺣ ﺭﺩ ";
constexpr std::string_view kDoneText = "!ﻪﻠﺣ";
// A load holds at this progress until it may activate.
constexpr float kReady = 0.9f;

}  // namespace

void LoadingScreen::onBegin() {
    fixedDeltaTime = time().physicsStepToKeep();
    time().setSpeedFactor(1);
    m_Button.addListener(*this, "LoadButton");
    LoadButton();
}

void LoadingScreen::LoadButton() {
    startRoutine(load());
}

Routine LoadingScreen::load() {
    co_await nextFrame();
    const SceneLoad target = scenes().loadAsync(row_.target);
    target.allowActivation(false);
    log("Pro :" + formatNumber(target.progress()));
    while (!target.isDone()) {
        m_Text.setText(std::string(kLoadingText));
        if (target.progress() >= kReady) {
            m_Text.setText(std::string(kDoneText));
            target.allowActivation(true);
        }
        co_await nextFrame();
        if (row_.resetsSpeed) {
            time().setSpeedFactor(1);
            time().setPhysicsStep(fixedDeltaTime * time().speedFactor());
        }
    }
}

}  // namespace carsim
