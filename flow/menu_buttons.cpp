/*
 * Binds button names to actions and carries them out through the platform's services. Two tables
 * supply the actions that only switch scene and those that store a mode code and enter the city.
 * The mode code and both progress texts are read once at the start; later actions go on from these
 * copies in memory and write each change to the store before any switch of scene, so that the next
 * scene finds it there.
 */
#include "flow/menu_buttons.h"

#include "flow/links.h"
#include "numbers/number_text.h"
#include "platform/save_store.h"

namespace carsim {

void MenuButtons::describe(Schema<MenuButtons>& s) {
    s.field("stuffer", &MenuButtons::modeCodeNumber_);
    s.field("stuffer2", &MenuButtons::cityRunNumber_);
    s.field("fixedDeltaTime", &MenuButtons::keptStep_);
    s.field("camera", &MenuButtons::camera_);
    describeStartingKeyFields(s);  // stuff, keepinmind, keepinmind2 among them
    // Each lambda keeps a reference to its row, which stays valid because both tables are
    // constants that live as long as the program.
    for (const SceneAction& row : kSceneActions)
        s.action(std::string(row.name), [&row](MenuButtons& b) { b.goTo(row.scene); });
    for (const CodeAction& row : kCodeActions)
        s.action(std::string(row.name), [&row](MenuButtons& b) { b.playInCity(row.code); });
    s.action("uncity", &MenuButtons::continueStory);
    s.action("nextmission", &MenuButtons::playNextCityRun);
    s.action("esconwinmenus", &MenuButtons::raiseCityRunNumbers);
    s.action("restarting", &MenuButtons::replayCityRun);
    s.action("pause", &MenuButtons::pause);
    s.action("unpause", &MenuButtons::resume);
    s.action("audiosilencer", &MenuButtons::muteSound);
    s.action("audioUNsilencer", &MenuButtons::unmuteSound);
    s.action("ariz", &MenuButtons::wideView);
    s.action("mamoli", &MenuButtons::normalView);
    s.action("highres", &MenuButtons::highResolution);
    s.action("lowres", &MenuButtons::lowResolution);
    s.action("exit", &MenuButtons::quit);
    s.action("instagramofme", &MenuButtons::openProfile);
    s.action("firstpanel", &MenuButtons::firstRunSetUp);
    s.action("firstpanel2", &MenuButtons::resetCityRuns);
}

void MenuButtons::onBegin() {
    globals().setGravity({0, -9.8f, 0});
    // Taken before the reads below, which fail while their keys are missing; pause and resume both
    // hand this step back to the clock.
    keptStep_ = time().physicsStepToKeep();
    modeCode_ = store().read(keys::modeCode);
    storyProgress_ = store().read(keys::storyProgress);
    cityRunProgress_ = store().read(keys::cityRunProgress);
}

void MenuButtons::onTick() {
    mission1RunStars_ = store().read(keys::runStars[0]);  // unused; fails until the first-run set-up
}

void MenuButtons::goTo(std::string_view scene) {
    scenes().switchTo(scene);
}

void MenuButtons::playInCity(std::string_view code) {
    modeCode_ = code;
    store().write(keys::modeCode, modeCode_);
    goTo(kCityLoader);
}

// The progress text itself serves as the code: a progress of "8" stores "8", just as the mission9
// action does.
void MenuButtons::continueStory() {
    playInCity(storyProgress_);
}

// Whole numbers format without a decimal point, so "19" + 1 is "20", which the city and the menu know.
void MenuButtons::raiseModeCode() {
    modeCodeNumber_ = parseNumber(modeCode_) + 1;
    modeCode_ = formatNumber(modeCodeNumber_);
    store().write(keys::modeCode, modeCode_);
}

// Counts on from the text in memory, so each call adds one more: "11" becomes "12", then "13".
void MenuButtons::raiseCityRunProgress() {
    cityRunNumber_ = parseNumber(cityRunProgress_) + 1;
    cityRunProgress_ = formatNumber(cityRunNumber_);
    store().write(keys::cityRunProgress, cityRunProgress_);
}

void MenuButtons::playNextCityRun() {
    raiseCityRunNumbers();
    goTo(kCityLoader);
}

void MenuButtons::raiseCityRunNumbers() {
    raiseModeCode();
    raiseCityRunProgress();
}

// The stored mode code stays as it is, so the city gets the same run again; only the progress
// rises.
void MenuButtons::replayCityRun() {
    raiseCityRunProgress();
    goTo(kCityLoader);
}

// Leaves the sound as it is, although resume turns it on.
void MenuButtons::pause() {
    time().pause(keptStep_);
}

// Sound comes back too, whoever muted it.
void MenuButtons::resume() {
    globals().setAudioPaused(false);
    time().resume(keptStep_);
}

void MenuButtons::muteSound() {
    globals().setAudioPaused(true);
}

void MenuButtons::unmuteSound() {
    globals().setAudioPaused(false);
}

void MenuButtons::wideView() {
    camera_.setAspect(2);
}

void MenuButtons::normalView() {
    camera_.setAspect(1.6f);
}

void MenuButtons::highResolution() {
    globals().requestResolution({1920, 1080}, true);
}

// Both cameras get the same depth, but only the bound one gets the shorter far clip.
// highResolution changes neither value back.
void MenuButtons::lowResolution() {
    globals().requestResolution({800, 480}, true);
    scenes().mainCamera().setDepth(100);
    camera_.setDepth(100);
    camera_.setFarClip(400);
}

void MenuButtons::quit() {
    system().quit();
}

void MenuButtons::openProfile() {
    openSettingLink(system(), "instagramofme");
}

}  // namespace carsim
