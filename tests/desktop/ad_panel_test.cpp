// The interstitial between a win and the next mission, as a player meets it in the window.
#include <string>

#include "tests/desktop/desktop_session.h"
#include "tests/desktop/picture_checks.h"

namespace carsim {
namespace {

Step waitForAd(bool open) {
    return [open](DesktopGame& game) { return game.adPanel().open() == open; };
}

// How dark the window is at a point: the panel is dark where it shows neither text nor picture.
bool darkAt(DesktopGame& game, int x, int y) {
    const SDL_Color c = pixelAt(*game.screenshot(), {x, y});
    return c.r < 30 && c.g < 30 && c.b < 30;
}

// The win screen of mission 1 as a returning player meets it, the interstitial it asked for fetched.
void openTheWinScreen(DesktopSession& session) {
    session.world().store().write("/privacyACCEPTED.txt", "1");
    session.world().open("firstmenu");
    session.world().call("Logic", "BUTTONS", "firstpanel");  // a player's keys, as after the first run
    session.world().frames(1);
}

// «ماموریت بعدی» on the win screen opens the interstitial over the whole window; «بستن» comes after
// two seconds of real time, and only a press of it (not Escape before it) closes the ad. While the ad
// is open the game is held, as a phone holds an app an ad covers: no frame of the game runs, so
// mission 2 starts with its whole clock once the player closes the ad.
TEST(DesktopAd, TheInterstitialBetweenAWinAndTheNextMissionIsSeenAndClosedByThePlayer) {
    DesktopSession session("missionwin1");
    openTheWinScreen(session);
    DesktopOptions options;
    options.fixedDelta = 1.0f / 30.0f;
    int framesOpen = 0;
    long long heldAt = 0;
    std::string heldIn;
    session.play({waitForObject("Screen/Next"),
                  waitFrames(3),  // the interstitial the win screen asked for at its start is fetched
                  click("Screen/Next"), waitForAd(true), check([&](DesktopGame& game) {
                      const Resolution size = game.window().drawableSize();
                      EXPECT_TRUE(darkAt(game, size.width / 2, size.height / 20));
                      EXPECT_TRUE(darkAt(game, size.width / 20, size.height * 19 / 20));
                      EXPECT_FALSE(game.adPanel().closeButton()) << "offered at once";
                      heldAt = game.engine().frameCount();
                      heldIn = game.engine().sceneName();
                  }),
                  key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false),
                  [&framesOpen](DesktopGame& game) {
                      ++framesOpen;
                      return game.adPanel().closeButton().has_value();
                  },
                  check([&](DesktopGame& game) {
                      EXPECT_TRUE(game.adPanel().open()) << "Escape closed it before «بستن» was offered";
                      EXPECT_NEAR(framesOpen, 2 * 30, 45) << "frames of 1/30 s since the ad opened";
                      EXPECT_EQ(game.engine().frameCount(), heldAt) << "the game ran under the ad";
                      EXPECT_EQ(game.engine().sceneName(), heldIn);
                  }),
                  savePicture("interstitial"),
                  [](DesktopGame& game) {
                      const Rect close = *game.adPanel().closeButton();
                      pushClick({close.x + close.width / 2, close.y + close.height / 2});
                      return true;
                  },
                  waitForAd(false), waitForScene("mission2"), waitForObject("HUD/Pause"), waitFrames(2),
                  check([&session](DesktopGame&) {
                      const float driven = std::stof(session.world().store().read("/recordmission2.txt"));
                      EXPECT_LT(driven, 0.5f) << "mission 2's clock ran while the ad was open";
                  }),
                  savePicture("after-the-interstitial")},
                 600, options);
    const std::vector<std::string> lines = session.world().linesContaining("interstitial ad-");
    ASSERT_EQ(lines.size(), 2u);
    const std::string id = lines[0].substr(0, lines[0].find(" on screen"));
    EXPECT_EQ(lines, (std::vector<std::string>{id + " on screen", id + " closed by the player"}));
}

// Once «بستن» is offered, a touch on it, Escape and the phone's back key close the ad too.
TEST(DesktopAd, ATouchEscapeOrTheBackKeyClosesTheAdOnceItCanBeClosed) {
    const std::vector<std::pair<std::string, Step>> ways = {
        {"touch",
         [](DesktopGame& game) {
             const Rect close = *game.adPanel().closeButton();
             const Resolution size = game.window().drawableSize();
             for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
                 SDL_Event event{};
                 event.tfinger.type = type;
                 event.tfinger.fingerId = 3;
                 event.tfinger.x =
                     (static_cast<float>(close.x + close.width / 2) + 0.5f) / static_cast<float>(size.width);
                 event.tfinger.y = (static_cast<float>(close.y + close.height / 2) + 0.5f) /
                                   static_cast<float>(size.height);
                 SDL_PushEvent(&event);
             }
             return true;
         }},
        {"Escape", key(SDLK_ESCAPE, true)},
        {"back", key(SDLK_AC_BACK, true)}};
    for (const auto& [name, closeIt] : ways) {
        SCOPED_TRACE(name);
        DesktopSession session("missionwin1");
        openTheWinScreen(session);
        DesktopOptions options;
        options.fixedDelta = 1.0f / 30.0f;
        session.play({waitForObject("Screen/Next"), waitFrames(3), click("Screen/Next"), waitForAd(true),
                      [](DesktopGame& game) { return game.adPanel().closeButton().has_value(); }, closeIt,
                      waitForAd(false)},
                     300, options);
        EXPECT_EQ(session.world().linesContaining("closed by the player").size(), 1u);
    }
}

}  // namespace
}  // namespace carsim
