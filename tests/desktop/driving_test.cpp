#include <cmath>

#include "desktop/scene_view.h"
#include "desktop/screenshot.h"
#include "tests/desktop/desktop_session.h"

namespace carsim {
namespace {

Vec3 placeOf(DesktopGame& game, const std::string& path) {
    return game.engine().scene()->find(path)->worldPosition();
}

// The two-player city from the menu's button: a split screen, the left half behind the first car and
// the right half behind the second, each car driven by its own keys (W A S D and the arrows).
TEST(DesktopDriving, TheTwoPlayerCityIsASplitScreenWithAKeySetForEachCar) {
    DesktopSession session;
    Vec3 first, second;
    const auto remember = [&](DesktopGame& game) {
        first = placeOf(game, "Car");
        second = placeOf(game, "SplitScreen/SecondCar");
    };
    session.play(
        {waitForObject("Privacy/Accept"), click("Privacy/Accept"), waitForObject("Menu/FirstRun/Start"),
         click("Menu/FirstRun/Start"), waitForObject("Menu/Modes/TwoPlayers"), click("Menu/Modes/TwoPlayers"),
         waitForScene("city-final"), waitFrames(30), check(remember), key(SDLK_UP, true), waitFrames(60),
         check([&](DesktopGame& game) {
             EXPECT_NEAR(placeOf(game, "Car").z, first.z, 0.05f) << "the arrows drive the second car only";
             EXPECT_GT(placeOf(game, "SplitScreen/SecondCar").z, second.z + 1);
         }),
         key(SDLK_UP, false), key(SDLK_w, true), key(SDLK_d, true), waitFrames(60),
         check([&](DesktopGame& game) {
             EXPECT_GT(placeOf(game, "Car").z, first.z + 1);
             EXPECT_GT(placeOf(game, "Car").x, first.x) << "D steers the first car right";
             // Each half shows its own car: the left one left of the middle, the right one right.
             const Resolution size = game.window().drawableSize();
             const auto left = game.onScreen(placeOf(game, "Car"), 0);
             const auto right = game.onScreen(placeOf(game, "SplitScreen/SecondCar"), 1);
             ASSERT_TRUE(left && right);
             EXPECT_LT(left->x, size.width / 2);
             EXPECT_GT(right->x, size.width / 2);
         }),
         savePicture("split-screen")},
        1500);
}

// A game controller (a virtual one, as SDL offers them) drives the car: the right trigger is throttle,
// the left stick steers.
TEST(DesktopDriving, AGameControllerDrivesTheCar) {
    DesktopSession session("road");
    session.world().addScene("road", R"({"objects": [
        {"name": "Camera", "camera": {"main": true}},
        {"name": "Road", "position": [0, -0.5, 100], "solid": {"size": [40, 1, 240], "color": [0.3, 0.3, 0.3]}},
        {"name": "Car", "tag": "Player", "position": [0, 0.75, 0], "body": {"size": [2, 1.5, 4]}, "car": {}}]})");
    SDL_Joystick* stick = nullptr;
    session.play({check([&](DesktopGame&) {
                      const int device =
                          SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
                      ASSERT_GE(device, 0) << SDL_GetError();
                      stick = SDL_JoystickOpen(device);
                      ASSERT_NE(stick, nullptr) << SDL_GetError();
                  }),
                  waitFrames(2), check([&](DesktopGame&) {
                      SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
                      SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
                  }),
                  waitFrames(60), check([&](DesktopGame& game) {
                      EXPECT_FLOAT_EQ(game.engine().driveInput().throttle, 1);
                      EXPECT_FLOAT_EQ(game.engine().driveInput().steer, 1);
                      EXPECT_GT(placeOf(game, "Car").z, 1);
                      EXPECT_GT(placeOf(game, "Car").x, 0.1f);
                      SDL_JoystickClose(stick);
                  })},
                 200);
}

// On a touch screen: mission 1 driven to its win by two fingers on the on-screen controls alone, one
// steering and one on gas and brake; the controls stand in the lower corners, over the picture.
TEST(DesktopDriving, MissionOneIsWonWithFingersOnTheTouchControls) {
    DesktopSession session("loadingmission1");
    for (const auto& [key, text] :
         {std::pair{"/privacy.txt", "1"}, {"/keepinmind.txt", "0"}, {"/stuff.txt", "0"}})
        session.world().store().write(key, text);
    DesktopOptions options;
    options.fixedDelta = 1.0f / 30.0f;
    options.touchControls = true;
    session.play({waitForScene("mission1"), check([](DesktopGame& game) {
                      const Resolution size = game.window().drawableSize();
                      for (const auto& place : game.touchControls().places()) {
                          EXPECT_GT(place.rect.y, size.height / 2) << "in the lower half";
                          if (place.target != TouchControls::Target::Reset) {
                              EXPECT_GE(place.rect.height, size.height / 6) << "large enough for a thumb";
                          }
                      }
                  }),
                  waitFrames(10), savePicture("touch-controls"), driveWithTouches("loadingmissionwin1"),
                  check([](DesktopGame& game) { EXPECT_FALSE(game.touchControls().shown()); })},
                 2400, options);
}

// Mission 2 left standing: the missile's warning comes up in the HUD with its distance, and the
// missile flies into the picture with its smoke behind it before it hits.
TEST(DesktopDriving, MissionTwosMissileIsSeenComing) {
    DesktopSession session("loadingmission2");
    for (const auto& [key, text] :
         {std::pair{"/privacy.txt", "1"}, {"/keepinmind.txt", "0"}, {"/stuff.txt", "0"}})
        session.world().store().write(key, text);
    const auto within = [](int metres) -> Step {
        return [metres](DesktopGame& game) {
            const Node* distance = activeObject(game, "HUD/MissileWarning/Distance");
            return distance && std::stoi(distance->labelPart()->text()) <= metres;
        };
    };
    session.play(
        {waitForScene("mission2"), waitForObject("HUD/MissileWarning"), savePicture("missile-warning"),
         within(12), check([](DesktopGame& game) {
             // From beside the road, for a person to look at: the missile with its smoke.
             const Vec3 missile = placeOf(game, "Missile");
             const Still beside{
                 lookingView(missile + Vec3{7, 2, 2}, missile + Vec3{0, 0, -3}, 16.0f / 9, 500), {}, false};
             savePicture(*game.still(beside), picturesFolder() / "missile-trail.png");
         }),
         within(4), check([](DesktopGame& game) {
             const auto missile = game.onScreen(placeOf(game, "Missile"), 0);
             ASSERT_TRUE(missile) << "the missile is in the picture before it hits";
         }),
         savePicture("missile")},
        600);
}

}  // namespace
}  // namespace carsim
