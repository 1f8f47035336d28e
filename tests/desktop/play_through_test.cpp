#include <iostream>

#include "session/session_recorder.h"
#include "tests/desktop/desktop_session.h"
#include "tests/desktop/picture_checks.h"
#include "tests/support/replay.h"

namespace carsim {
namespace {

// The showroom's paints as firstmenu.json gives them, white to abi.
const std::vector<Vec3> kPaints = {{0.94f, 0.94f, 0.92f}, {0.78f, 0.07f, 0.08f}, {0.07f, 0.07f, 0.08f},
                                   {0.1f, 0.55f, 0.2f},   {0.1f, 0.22f, 0.75f},  {0.48f, 0.14f, 0.62f},
                                   {0.7f, 0.72f, 0.75f},  {0.95f, 0.48f, 0.05f}, {0.95f, 0.84f, 0.1f},
                                   {0.2f, 0.62f, 0.88f}};
const Vec3 kRed = kPaints[1];
const std::string kFirstCar = "Menu/ShowroomCar/Models/PRIDE/color1";  // a new player's car, white

// Saves a picture of the window and checks every label shown in it.
Step pictureWithLabels(const std::string& name) {
    return [name](DesktopGame& game) {
        SurfacePtr picture = game.screenshot();
        savePicture(*picture, picturesFolder() / (name + ".png"));
        expectLabelsDrawnInTheFont(game, *picture);
        return true;
    };
}

// Whether the window shows the paint `paint` on the body at `path`, clear of any label: the middle of
// any side of its box, low on the side where a model's body is paint (higher up are its windows).
Step expectPaintAt(std::string path, Vec3 paint, bool shown) {
    return [path, paint, shown](DesktopGame& game) {
        Node* body = game.engine().scene()->find(path);  // on or not: where it would stand
        if (!body || !body->visual()) throw std::runtime_error("no body " + path);
        const OrientedBox box = body->box(body->visual()->size);
        const Vec3 h = box.halfSize;
        SurfacePtr picture = game.screenshot();
        bool found = false, inView = false;
        for (const Vec3 side : {Vec3{h.x, 0, 0}, Vec3{-h.x, 0, 0}, Vec3{0, 0, h.z}, Vec3{0, 0, -h.z}}) {
            const Vec3 local = side * 0.98f + Vec3{0, -h.y * 0.3f, 0};
            const auto at = game.onScreen(box.centre + box.rotation * local);
            if (!at) continue;
            inView = true;
            for (const PlacedItem& item : game.ui().placed())
                EXPECT_FALSE(item.rect.contains(at->x, at->y))
                    << game.engine().pathOf(item.item.id) << " covers the car";
            found = found || showsPaint(*picture, *at, paint, kPaints);
        }
        if (!inView) throw std::runtime_error(path + " is not in view");
        EXPECT_EQ(found, shown) << path;
        return true;
    };
}

Step waitForLabel(std::string path) {
    return [path](DesktopGame& game) {
        Node* node = activeObject(game, path);
        return node && node->labelPart() && !node->labelPart()->text().empty() &&
               game.ui().find(game.engine().idOf(*node));
    };
}

// The first start as a new player makes it, in the window: the privacy terms accepted with the mouse,
// the first-run panel with a touch, Home, the story's screen, mission 1 started there and driven to
// its goal by fingers on the on-screen touch controls alone, and back from the win screen on the
// story's screen with mission 2 open. Pictures of every screen on the way hold the labels in the
// font. The session, recorded as --record does, replays headless to the same scenes and save keys.
TEST(DesktopPlay, ANewPlayerWinsMission1AndComesBackToTheStoryWithMission2Open) {
    DesktopSession session;
    const auto record = picturesFolder() / "first-start.script";
    SessionRecorder recorder(record, session.world().engine(), session.world().data(), {}, std::cerr);
    DesktopOptions options;
    options.observer = &recorder;
    options.fixedDelta = 1.0f / 30.0f;  // half the frames of 1/60 s for the same drive: the tests stay quick
    options.touchControls = true;       // a phone's: the mission is driven by fingers alone
    session.play(
        {waitForObject("Privacy/Accept"),
         pictureWithLabels("privacy"),
         click("Privacy/Accept"),
         waitForObject("Menu/FirstRun/Start"),
         pictureWithLabels("first-run"),
         tap("Menu/FirstRun/Start"),
         waitForObject("Menu/Screens/Home/Story"),
         waitFrames(3),
         pictureWithLabels("home"),
         expectPaintAt(kFirstCar, kPaints[0], true),  // the showroom beside Home's buttons
         click("Menu/Screens/Home/Story"),
         waitForObject("Menu/Story/Mission1"),
         pictureWithLabels("story"),
         expectPaintAt(kFirstCar, kPaints[0], false),  // and not behind the story's list
         click("Menu/Story/Mission1"),
         waitForLabel("Screen/Text"),
         waitFrames(2),
         pictureWithLabels("loading"),
         waitForScene("mission1"),
         waitFrames(30),
         pictureWithLabels("level"),
         click("HUD/Pause"),
         waitForObject("HUD/Resume"),
         pictureWithLabels("paused"),
         check([](DesktopGame& game) {
             EXPECT_FALSE(game.ui().find(game.engine().idOf(*game.engine().scene()->find("HUD/Pause"))));
         }),
         click("HUD/Resume"),
         waitForObject("HUD/Pause"),
         waitFrames(5),
         pictureWithLabels("touch-driving"),
         driveWithTouches("loadingmissionwin1"),
         waitForScene("missionwin1"),
         waitFrames(5),
         pictureWithLabels("won"),
         click("Screen/Menu"),
         waitForObject("Menu/Story/Mission2"),
         waitFrames(2),
         pictureWithLabels("story-after-the-win")},
        4000, options);
    recorder.finish();
    expectReplays(record, session.world());
    EXPECT_EQ(session.world().store().read("/keepinmind.txt"), "1");
}

// A returning visit of the garage and the settings: the next car and a paint picked (the showroom shows
// them at once), the driving scene's car carries them, a name typed in Persian on the results board,
// and pictures of the other screens.
TEST(DesktopPlay, TheGarageChangesCarAndPaintAndTheOtherScreensAreReached) {
    DesktopSession session;
    const auto record = picturesFolder() / "garage.script";
    SessionRecorder recorder(record, session.world().engine(), session.world().data(), {}, std::cerr);
    DesktopOptions options;
    options.observer = &recorder;
    const std::string paint = "Menu/ShowroomCar/Models/P206/color2";
    session.play({waitForObject("Privacy/Accept"),
                  click("Privacy/Accept"),
                  waitForObject("Menu/FirstRun/Start"),
                  click("Menu/FirstRun/Start"),
                  waitForObject("Menu/Screens/Home/Garage"),
                  click("Menu/Screens/Home/Garage"),
                  waitForObject("Menu/Screens/Garage/Next"),
                  pictureWithLabels("garage"),
                  click("Menu/Screens/Garage/Next"),
                  waitForObject("Menu/Garage/Info/INFOP206"),
                  expectPaintAt(paint, kRed, false),
                  click("Menu/Screens/Garage/Paint"),
                  waitForObject("Menu/Garage/Paints/red"),
                  tap("Menu/Garage/Paints/red"),
                  waitFrames(2),
                  expectPaintAt(paint, kRed, true),
                  pictureWithLabels("paint"),
                  click("Menu/Screens/Paint/Back"),
                  waitForObject("Menu/Screens/Garage/Parts"),
                  click("Menu/Screens/Garage/Parts"),
                  waitForObject("Menu/Screens/Parts/Back"),
                  pictureWithLabels("parts"),
                  click("Menu/Screens/Parts/Back"),
                  waitForObject("Menu/Screens/Garage/Back"),
                  click("Menu/Screens/Garage/Back"),
                  waitForObject("Menu/Screens/Home/Settings"),
                  click("Menu/Screens/Home/Settings"),
                  waitForObject("Menu/Graphics/LOW"),
                  pictureWithLabels("settings"),
                  click("Menu/Screens/Settings/Back"),
                  waitForObject("Menu/Screens/Home/Results"),
                  click("Menu/Screens/Home/Results"),
                  waitForObject("Menu/Results/Name"),
                  click("Menu/Results/Name"),
                  typeText("علیx"),
                  key(SDLK_BACKSPACE, true),
                  key(SDLK_RETURN, true),
                  key(SDLK_RETURN, false),
                  click("Menu/Results/SaveName"),
                  waitFrames(2),
                  pictureWithLabels("results"),
                  key(SDLK_ESCAPE, true),
                  key(SDLK_ESCAPE, false),
                  waitForObject("Menu/Screens/Home/More"),
                  click("Menu/Screens/Home/More"),
                  waitForObject("Menu/Screens/More/OtherGames"),
                  pictureWithLabels("more"),
                  key(SDLK_ESCAPE, true),
                  key(SDLK_ESCAPE, false),
                  waitForObject("Menu/Screens/Home/CityRuns"),
                  click("Menu/Screens/Home/CityRuns"),
                  waitForObject("Menu/CityRuns/Run1"),
                  pictureWithLabels("city-runs"),
                  key(SDLK_ESCAPE, true),
                  key(SDLK_ESCAPE, false),
                  waitForObject("Menu/Screens/Home/Story"),
                  key(SDLK_ESCAPE, true),
                  key(SDLK_ESCAPE, false),
                  waitForObject("Menu/Options/Quit"),
                  pictureWithLabels("quit"),
                  click("Menu/Screens/Quit/No"),
                  waitForObject("Menu/Screens/Home/Story"),
                  click("Menu/Screens/Home/Story"),
                  waitForObject("Menu/Story/Mission1"),
                  click("Menu/Story/Mission1"),
                  waitForScene("mission1"),
                  waitFrames(30),
                  expectPaintAt("Car/Garage/Models/P206/color2", kRed, true)},
                 3000, options);
    recorder.finish();
    expectReplays(record, session.world());
    EXPECT_EQ(session.world().store().read("/color.txt"), "2");
    EXPECT_EQ(session.world().store().read("/CARSELECTED.txt"), "P206");
    EXPECT_EQ(session.world().store().read("/PLAYERNAME.txt"), "ﯽﻠﻋ");  // as the board shows it
}

}  // namespace
}  // namespace carsim
