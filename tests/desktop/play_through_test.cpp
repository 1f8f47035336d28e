#include "tests/desktop/desktop_session.h"

namespace carsim {
namespace {

TEST(DesktopPlay, ClicksThroughTheFirstRunIntoTheShowroom) {
    DesktopSession session;
    session.play({waitForObject("Privacy/Accept"), savePicture("privacy"), click("Privacy/Accept"),
                  waitForObject("Menu/FirstRun/Start"), tap("Menu/FirstRun/Start"),
                  waitForObject("Menu/Story/Mission1"), waitFrames(5), savePicture("menu"),
                  click("Menu/Story/Mission1"), waitForScene("mission1"), waitFrames(30),
                  savePicture("level"), driveWithKeys("missionwin1"), waitFrames(10), savePicture("won")},
                 4000);
}

}  // namespace
}  // namespace carsim
