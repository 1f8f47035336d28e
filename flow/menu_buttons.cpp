#include "flow/menu_buttons.h"

#include "catalogue/keys.h"
#include "flow/links.h"
#include "platform/save_store.h"
#include "store/number_text.h"

namespace carsim {

void MenuButtons::describe(Schema<MenuButtons>& s) {
    s.field("stuffer", &MenuButtons::stuffer);
    s.field("stuffer2", &MenuButtons::stuffer2);
    s.field("fixedDeltaTime", &MenuButtons::fixedDeltaTime);
    s.field("camera", &MenuButtons::camera);
    describeKeyFields(s);  // stuff, keepinmind, keepinmind2 and the set-ups' fields
    for (const SceneAction& row : kSceneActions)
        s.action(std::string(row.name), [&row](MenuButtons& b) { b.goTo(row.scene); });
    for (const CodeAction& row : kCodeActions)
        s.action(std::string(row.name), [&row](MenuButtons& b) { b.storeCode(row.code); });
    s.action("uncity", &MenuButtons::uncity);
    s.action("nextmission", &MenuButtons::nextmission);
    s.action("esconwinmenus", &MenuButtons::esconwinmenus);
    s.action("restarting", &MenuButtons::restarting);
    s.action("pause", &MenuButtons::pause);
    s.action("unpause", &MenuButtons::unpause);
    s.action("audiosilencer", &MenuButtons::audiosilencer);
    s.action("audioUNsilencer", &MenuButtons::audioUNsilencer);
    s.action("ariz", &MenuButtons::ariz);
    s.action("mamoli", &MenuButtons::mamoli);
    s.action("highres", &MenuButtons::highres);
    s.action("lowres", &MenuButtons::lowres);
    s.action("exit", &MenuButtons::exit);
    s.action("instagramofme", &MenuButtons::instagramofme);
    s.action("firstpanel", &MenuButtons::firstpanel);
    s.action("firstpanel2", &MenuButtons::firstpanel2);
}

void MenuButtons::onBegin() {
    globals().setGravity({0, -9.8f, 0});
    fixedDeltaTime = time().physicsStepToKeep();
    stuff = store().read(keys::modeCode);
    keepinmind = store().read(keys::storyProgress);
    keepinmind2 = store().read(keys::cityRunProgress);
}

void MenuButtons::onTick() {
    starcollectionofmission[0] = store().read(keys::runStars[0]);
}

void MenuButtons::goTo(std::string_view scene) {
    scenes().switchTo(scene);
}

void MenuButtons::storeCode(std::string_view code) {
    stuff = code;
    store().write(keys::modeCode, stuff);
    goTo(kCityLoader);
}

void MenuButtons::uncity() {
    storeCode(keepinmind);
}

// Whole numbers format without a decimal point, so "19" + 1 is "20", which the city and the menu know.
void MenuButtons::nextCode() {
    stuffer = parseNumber(stuff) + 1;
    stuff = formatNumber(stuffer);
    store().write(keys::modeCode, stuff);
}

void MenuButtons::nextCityRun() {
    stuffer2 = parseNumber(keepinmind2) + 1;
    keepinmind2 = formatNumber(stuffer2);
    store().write(keys::cityRunProgress, keepinmind2);
}

void MenuButtons::nextmission() {
    nextCode();
    nextCityRun();
    goTo(kCityLoader);
}

void MenuButtons::esconwinmenus() {
    nextCode();
    nextCityRun();
}

void MenuButtons::restarting() {
    nextCityRun();
    goTo(kCityLoader);
}

void MenuButtons::pause() {
    time().setSpeedFactor(0);
    time().setPhysicsStep(fixedDeltaTime * time().speedFactor());
}

void MenuButtons::unpause() {
    globals().setAudioPaused(false);
    time().setSpeedFactor(1);
    time().setPhysicsStep(fixedDeltaTime * time().speedFactor());
}

void MenuButtons::audiosilencer() {
    globals().setAudioPaused(true);
}

void MenuButtons::audioUNsilencer() {
    globals().setAudioPaused(false);
}

void MenuButtons::ariz() {
    camera.setAspect(2);
}

void MenuButtons::mamoli() {
    camera.setAspect(1.6f);
}

void MenuButtons::highres() {
    globals().requestResolution({1920, 1080}, true);
}

void MenuButtons::lowres() {
    globals().requestResolution({800, 480}, true);
    scenes().mainCamera().setDepth(100);
    camera.setDepth(100);
    camera.setFarClip(400);
}

void MenuButtons::exit() {
    system().quit();
}

void MenuButtons::instagramofme() {
    openSettingLink(system(), "instagramofme");
}

}  // namespace carsim
