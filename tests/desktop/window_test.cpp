#include "tests/desktop/desktop_session.h"
#include "tests/desktop/picture_checks.h"

namespace carsim {
namespace {

constexpr const char* kLobby = R"({"objects": [
    {"name": "Camera", "camera": {"main": true}},
    {"name": "Panel", "children": [
        {"name": "Title", "label": "Lobby"},
        {"name": "Go", "label": "Go", "button": []},
        {"name": "Stay", "label": "Stay", "button": []}]}]})";

Step requestResolution(Resolution size, bool fullScreen) {
    return [size, fullScreen](DesktopGame& game) {
        game.engine().requestResolution(size, fullScreen);
        return true;
    };
}

Resolution windowSize(DesktopGame& game) {
    Resolution size;
    SDL_GetWindowSize(game.window().sdl(), &size.width, &size.height);
    return size;
}

// The window is titled in Persian, takes the size the game requests (scaled to fit the screen), goes
// full screen when asked, and can be resized: the labels stay inside it. The frame rate shows when
// asked for.
TEST(DesktopWindow, FollowsTheRequestedResolutionAndFullScreenAndCanBeResized) {
    DesktopSession session("lobby");
    session.world().addScene("lobby", kLobby);
    DesktopOptions options;
    options.showFrameRate = true;
    const auto labelsInside = [](DesktopGame& game) {
        const Resolution size = game.window().drawableSize();
        ASSERT_FALSE(game.ui().placed().empty());
        for (const PlacedItem& item : game.ui().placed()) {
            EXPECT_GE(item.rect.x, 0);
            EXPECT_LE(item.rect.x + item.rect.width, size.width) << item.item.node->path();
            EXPECT_LE(item.rect.y + item.rect.height, size.height) << item.item.node->path();
        }
    };
    session.play({waitFrames(2), check([](DesktopGame& game) {
                      EXPECT_STREQ(SDL_GetWindowTitle(game.window().sdl()), kWindowTitle);
                      // 1280 × 720 fitted into the virtual screen of 960 × 540.
                      EXPECT_EQ(windowSize(game), (Resolution{960, 540}));
                      const SDL_Color corner = pixelAt(*game.screenshot(), {20, 14});
                      const SDL_Color sky = pixelAt(*game.screenshot(), {300, 300});
                      EXPECT_NE(corner.r, sky.r) << "no frame rate in the top left corner";
                  }),
                  requestResolution({640, 360}, false), waitFrames(3), check([](DesktopGame& game) {
                      EXPECT_EQ(windowSize(game), (Resolution{640, 360}));
                  }),
                  requestResolution({1280, 720}, true), waitFrames(3), check([](DesktopGame& game) {
                      EXPECT_TRUE(SDL_GetWindowFlags(game.window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
                      EXPECT_EQ(game.window().drawableSize(), (Resolution{960, 540}));
                  }),
                  requestResolution({800, 450}, false), waitFrames(3), check([](DesktopGame& game) {
                      EXPECT_FALSE(SDL_GetWindowFlags(game.window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
                      SDL_SetWindowSize(game.window().sdl(), 400, 500);  // as a player drags its corner
                  }),
                  waitFrames(3), check([&](DesktopGame& game) {
                      EXPECT_EQ(game.window().drawableSize(), (Resolution{400, 500}));
                      labelsInside(game);
                  }),
                  savePicture("resized")},
                 100, options);
}

bool fullScreen(DesktopGame& game) {
    return (SDL_GetWindowFlags(game.window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// F11 and Alt+Enter toggle full screen, and the player's choice then holds over the game's requests.
TEST(DesktopWindow, F11AndAltEnterToggleFullScreenOverTheGamesRequests) {
    DesktopSession session("lobby");
    session.world().addScene("lobby", kLobby);
    const auto altEnter = [](DesktopGame&) {
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.mod = KMOD_LALT;
        SDL_PushEvent(&event);
        return true;
    };
    session.play({waitFrames(2), key(SDLK_F11, true), key(SDLK_F11, false), waitFrames(3),
                  check([](DesktopGame& game) { EXPECT_TRUE(fullScreen(game)); }),
                  requestResolution({800, 450}, false), waitFrames(3), check([](DesktopGame& game) {
                      EXPECT_TRUE(fullScreen(game)) << "the player's choice holds";
                  }),
                  altEnter, waitFrames(3), check([](DesktopGame& game) { EXPECT_FALSE(fullScreen(game)); }),
                  requestResolution({1280, 720}, true), waitFrames(3),
                  check([](DesktopGame& game) { EXPECT_FALSE(fullScreen(game)); })},
                 100, DesktopOptions{});
}

}  // namespace
}  // namespace carsim
