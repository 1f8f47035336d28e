#include <iostream>
#include <sstream>

#include "app/game_registry.h"
#include "session/script_runner.h"
#include "session/session_recorder.h"
#include "tests/desktop/desktop_session.h"
#include "tests/desktop/picture_checks.h"
#include "tests/support/test_components.h"

namespace carsim {
namespace {

// The showroom's paints as firstmenu.json gives them, white to abi.
const std::vector<Vec3> kPaints = {{0.94f, 0.94f, 0.92f}, {0.78f, 0.07f, 0.08f}, {0.07f, 0.07f, 0.08f},
                                   {0.1f, 0.55f, 0.2f},   {0.1f, 0.22f, 0.75f},  {0.48f, 0.14f, 0.62f},
                                   {0.7f, 0.72f, 0.75f},  {0.95f, 0.48f, 0.05f}, {0.95f, 0.84f, 0.1f},
                                   {0.2f, 0.62f, 0.88f}};
const Vec3 kRed = kPaints[1];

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
                EXPECT_FALSE(item.rect.contains(at->x, at->y)) << item.item.node->path() << " covers the car";
            found = found || showsPaint(*picture, *at, paint, kPaints);
        }
        if (!inView) throw std::runtime_error(path + " is not in view");
        EXPECT_EQ(found, shown) << path;
        return true;
    };
}

Step waitForImage(std::string path) {
    return [path](DesktopGame& game) {
        Node* node = activeObject(game, path);
        const PlacedItem* item = node ? game.ui().find(*node) : nullptr;
        return item && item->item.kind == ItemKind::image;
    };
}

Step waitForLabel(std::string path) {
    return [path](DesktopGame& game) {
        Node* node = activeObject(game, path);
        return node && node->labelPart() && !node->labelPart()->text().empty() && game.ui().find(*node);
    };
}

// The first start as a player makes it, in the window: the privacy terms accepted with the mouse, the
// first-run panel with a touch, a car and a paint picked in the showroom (which shows them at once), a
// name typed in Persian, a native ad fetched with its picture, the banner put up, mission 1 started and
// driven to its goal with the arrow keys. Pictures of the menu, a loading screen, the level and the win
// screen hold the labels in the font; the showroom's car and the level's carry the chosen paint. The
// session, recorded as --record does, replays headless to the same scenes and save keys.
TEST(DesktopPlay, TheFirstStartToMission1sWinReplaysHeadless) {
    DesktopSession session;
    const auto record = picturesFolder() / "first-start.script";
    SessionRecorder recorder(record, session.world().engine(), session.world().data(), {}, std::cerr);
    DesktopOptions options;
    options.observer = &recorder;
    options.fixedDelta = 1.0f / 30.0f;  // half the frames of 1/60 s for the same drive: the tests stay quick
    const std::string paint = "Menu/ShowroomCar/Models/SAMAND/color2";
    session.play({waitForObject("Privacy/Accept"),
                  pictureWithLabels("privacy"),
                  click("Privacy/Accept"),
                  waitForObject("Menu/FirstRun/Start"),
                  tap("Menu/FirstRun/Start"),
                  waitForObject("Menu/Story/Mission1"),
                  click("Menu/Garage/Cars/SELECTSAMAND"),
                  waitForObject("Menu/Garage/Info/INFOSAMAND"),
                  expectPaintAt(paint, kRed, false),
                  tap("Menu/Garage/Paints/red"),
                  waitFrames(2),
                  expectPaintAt(paint, kRed, true),
                  click("Menu/Results/Name"),
                  typeText("علیx"),
                  key(SDLK_BACKSPACE, true),
                  key(SDLK_RETURN, true),
                  key(SDLK_RETURN, false),
                  click("Menu/Results/SaveName"),
                  click("Menu/Ads/Native/Again"),
                  waitForImage("Menu/Ads/Native/Picture"),
                  check([](DesktopGame& game) {
                      expectPictureShown(game, *game.screenshot(), "Menu/Ads/Native/Picture");
                  }),
                  click("Menu/Ads/Banner/Show"),
                  waitFrames(3),
                  pictureWithLabels("menu"),
                  click("Menu/Story/Mission1"),
                  waitForLabel("Screen/Text"),
                  pictureWithLabels("loading"),
                  waitForScene("mission1"),
                  waitFrames(30),
                  pictureWithLabels("level"),
                  expectPaintAt("Car/Garage/Models/SAMAND/color2", kRed, true),
                  driveWithKeys("missionwin1"),
                  waitFrames(5),
                  pictureWithLabels("won")},
                 4000, options);
    recorder.finish();

    Registry registry;
    registerGame(registry);
    registerTestComponents(registry);
    ScriptRunOptions replay;
    replay.script = record;
    replay.dataFolder = session.world().data().string() + "-replay";
    replay.ownFolder = replay.dataFolder.string() + "-own";
    replay.contentFolder = std::filesystem::path(CARSIM_SOURCE_DIR) / "content";
    replay.sceneFolders = {replay.contentFolder / "scenes"};
    std::ostringstream out;
    EXPECT_EQ(runScript(registry, replay, out), 0) << out.str();
    EXPECT_EQ(session.world().store().read("/color.txt"), "2");
    EXPECT_EQ(session.world().store().read("/CARSELECTED.txt"), "SAMAND");
    EXPECT_EQ(session.world().store().read("/PLAYERNAME.txt"), "ﯽﻠﻋ");  // as the board shows it
}

}  // namespace
}  // namespace carsim
