/*
 * Plays scripted sessions of the desktop game and checks its window, picture and keyboard through
 * SDL, Xlib and screenshots. Each test adds a scene written as JSON, then gives
 * DesktopSession::play a list of steps that take the running game. Steps that change something are
 * followed by waitFrames, because the window, the layout and the picture are looked at only after
 * further frames. Checks share state through locals captured by reference, so those must outlive
 * the play call. XWindow asks the X server directly, which needs a session running on X11.
 */
#include "tests/desktop/desktop_session.h"
#include "tests/desktop/picture_checks.h"

// After the test library's headers, whose names X11's macros would take.
#include <SDL_syswm.h>

namespace carsim {
namespace {

constexpr const char* kLobby = R"({"objects": [
    {"name": "Camera", "camera": {"main": true}},
    {"name": "Panel", "children": [
        {"name": "Title", "label": "Lobby"},
        {"name": "Go", "label": "Go", "button": []},
        {"name": "Stay", "label": "Stay", "button": []}]}]})";

// The size and flag are captured by value because the step runs after this function has returned.
// It answers true at once without waiting for the window, so callers put waitFrames before their
// check.
Step requestResolution(Resolution size, bool fullScreen) {
    return [size, fullScreen](DesktopGame& game) {
        game.engine().requestResolution(size, fullScreen);
        return true;
    };
}

// This is SDL's size in window units, while drawableSize, used by other checks, is the size drawn
// into; on high-density screens the two can differ.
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
    // The corner pixel compared below relies on this: without the frame rate nothing is expected
    // there.
    options.showFrameRate = true;
    const auto labelsInside = [](DesktopGame& game) {
        const Resolution size = game.window().drawableSize();
        // An empty layout would pass the loop without checking anything. The assertion leaves only
        // this lambda, not the test.
        ASSERT_FALSE(game.ui().placed().empty());
        for (const PlacedItem& item : game.ui().placed()) {
            EXPECT_GE(item.rect.x, 0);
            EXPECT_LE(item.rect.x + item.rect.width, size.width) << game.engine().pathOf(item.item.id);
            EXPECT_LE(item.rect.y + item.rect.height, size.height) << game.engine().pathOf(item.item.id);
        }
    };
    session.play({waitFrames(2), check([](DesktopGame& game) {
                      EXPECT_STREQ(SDL_GetWindowTitle(game.window().sdl()), kWindowTitle);
                      // 1280 × 720 fitted into the virtual screen of 960 × 540.
                      EXPECT_EQ(windowSize(game), (Resolution{960, 540}));
                      // The first point lies where the frame rate is drawn, the second on plain
                      // background, and a difference in red is enough. Each temporary screenshot
                      // lives until its statement ends, long enough for the colour to be copied
                      // out.
                      const SDL_Color corner = pixelAt(*game.screenshot(), {20, 14});
                      const SDL_Color sky = pixelAt(*game.screenshot(), {300, 300});
                      EXPECT_NE(corner.r, sky.r) << "no frame rate in the top left corner";
                  }),
                  requestResolution({640, 360}, false), waitFrames(3), check([](DesktopGame& game) {
                      EXPECT_EQ(windowSize(game), (Resolution{640, 360}));
                  }),
                  requestResolution({1280, 720}, true), waitFrames(3), check([](DesktopGame& game) {
                      EXPECT_TRUE(SDL_GetWindowFlags(game.window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
                      // Full screen takes the whole virtual screen, 960 × 540, whatever larger
                      // size was requested.
                      EXPECT_EQ(game.window().drawableSize(), (Resolution{960, 540}));
                  }),
                  requestResolution({800, 450}, false), waitFrames(3), check([](DesktopGame& game) {
                      EXPECT_FALSE(SDL_GetWindowFlags(game.window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
                      // This goes round the engine's request, so the game has to pick the new size
                      // up from the window itself. Being taller than wide, 400 × 500 also forces a
                      // layout unlike that of the wide sizes before it.
                      SDL_SetWindowSize(game.window().sdl(), 400, 500);  // as a player drags its corner
                  }),
                  waitFrames(3), check([&](DesktopGame& game) {
                      EXPECT_EQ(game.window().drawableSize(), (Resolution{400, 500}));
                      labelsInside(game);
                  }),
                  savePicture("resized")},
                 100, options);
}

// SDL's desktop full-screen mask includes the bit of ordinary full screen, so either mode counts
// here.
bool fullScreen(DesktopGame& game) {
    return (SDL_GetWindowFlags(game.window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// F11 and Alt+Enter toggle full screen, and the player's choice then holds over the game's requests.
TEST(DesktopWindow, F11AndAltEnterToggleFullScreenOverTheGamesRequests) {
    DesktopSession session("lobby");
    session.world().addScene("lobby", kLobby);
    // The steps made by key carry only a key and whether it is down, so the Alt modifier is
    // written into an event by hand. SDL_PushEvent copies the event, so the local may go once the
    // step ends.
    const auto altEnter = [](DesktopGame&) {
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.mod = KMOD_LALT;
        SDL_PushEvent(&event);
        return true;
    };
    // Both directions are tried: after F11 a request for a window must leave the game full screen,
    // and after Alt+Enter a request for full screen must leave it in a window.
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

// What the X server holds of the window: a text property as its type and bytes, and the size.
struct XWindow {
    // Both handles belong to SDL and are only borrowed: nothing here closes them, and an XWindow
    // must not be used after the game's window has gone.
    Display* display;
    Window window;
    explicit XWindow(DesktopGame& game) {
        SDL_SysWMinfo info;
        // SDL requires the version to be filled in before the call below, which uses it to tell
        // which layout of the struct the caller has.
        SDL_VERSION(&info.version);
        // The subsystem is checked before info.x11 is read, since that is one member of a union
        // and means nothing under another subsystem.
        if (!SDL_GetWindowWMInfo(game.window().sdl(), &info) || info.subsystem != SDL_SYSWM_X11)
            throw std::runtime_error("not an X11 window");
        display = info.info.x11.display;
        window = info.info.x11.window;
    }
    std::pair<std::string, std::string> property(const char* name) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* bytes = nullptr;
        // Reads from the start without deleting the property, at most 1024 units of 32 bits, that
        // is 4096 bytes. For a property the window lacks, type stays 0 and the pair comes back as
        // two empty strings. For text in 8-bit units, count is the number of bytes.
        XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &bytes);
        std::pair<std::string, std::string> read{
            type == 0 ? "" : XGetAtomName(display, type),
            bytes ? std::string(reinterpret_cast<char*>(bytes), count) : ""};
        // Xlib allocated the buffer, and read already holds its own copy of the bytes.
        if (bytes) XFree(bytes);
        return read;
    }
    Resolution size() const {
        // Sends the requests still buffered and waits until the server has handled them, so that
        // an earlier resize is counted. False keeps the queued events; True would throw away
        // events the game has yet to handle.
        XSync(display, False);
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        return {attributes.width, attributes.height};
    }
};

// Under a bare X server (no window manager), the title reads in Persian from WM_NAME as well as
// _NET_WM_NAME, and the picture is drawn at the size that the server's window really has, in a
// window, full screen, and after a resize.
TEST(DesktopWindow, TheTitleIsPersianForEveryWindowManagerAndThePictureFillsTheRealWindow) {
    DesktopSession session("lobby");
    session.world().addScene("lobby", kLobby);
    const auto sameSize = [](DesktopGame& game) {
        EXPECT_EQ(game.window().drawableSize(), XWindow(game).size());
        // Letterboxed to the game's shape, the picture reaches two opposite edges of the window.
        const Resolution size = game.window().drawableSize();
        const SurfacePtr picture = game.screenshot();
        // A pixel counts as drawn when any channel is not zero, which tells the picture from black
        // bars.
        const auto drawn = [&](int x, int y) {
            const SDL_Color c = pixelAt(*picture, {x, y});
            return c.r || c.g || c.b;
        };
        // The points lie just inside the middle of each edge. For 500 × 400 they are (1, 200) and
        // (498, 200), or (250, 1) and (250, 398); one pair is enough, since bars may cover the
        // other.
        EXPECT_TRUE((drawn(1, size.height / 2) && drawn(size.width - 2, size.height / 2)) ||
                    (drawn(size.width / 2, 1) && drawn(size.width / 2, size.height - 2)))
            << "the picture stops short of the window's edges";
    };
    session.play({waitFrames(2), check([&](DesktopGame& game) {
                      const XWindow x(game);
                      // The type is compared as well as the bytes, because WM_NAME may also be
                      // stored in older encodings that cannot hold Persian.
                      for (const char* name : {"WM_NAME", "_NET_WM_NAME"})
                          EXPECT_EQ(x.property(name),
                                    (std::pair<std::string, std::string>{"UTF8_STRING", kWindowTitle}))
                              << name;
                      sameSize(game);
                  }),
                  requestResolution({1920, 1080}, true), waitFrames(3), check(sameSize),
                  requestResolution({800, 450}, false), waitFrames(3), check(sameSize),
                  check([](DesktopGame& game) { SDL_SetWindowSize(game.window().sdl(), 500, 400); }),
                  waitFrames(3), check(sameSize)},
                 100, DesktopOptions{});
}

// The standard banner coming up along the bottom moves no button: its strip is kept for it.
TEST(DesktopWindow, TheBannerComingUpMovesNoButton) {
    DesktopSession session("lobby");
    // Thirteen buttons crowd the layout, so that room taken only when the banner comes up would
    // show as moved rectangles.
    session.world().addScene("lobby", R"({"objects": [
        {"name": "Camera", "camera": {"main": true}},
        {"name": "Panel", "children": [{"name": "Title", "label": "Lobby"}, {"name": "Go", "label": "Go", "button": []}]},
        {"name": "Many", "children": [
            {"name": "A", "label": "A", "button": []}, {"name": "B", "label": "B", "button": []},
            {"name": "C", "label": "C", "button": []}, {"name": "D", "label": "D", "button": []},
            {"name": "E", "label": "E", "button": []}, {"name": "F", "label": "F", "button": []},
            {"name": "G", "label": "G", "button": []}, {"name": "H", "label": "H", "button": []},
            {"name": "I", "label": "I", "button": []}, {"name": "J", "label": "J", "button": []},
            {"name": "K", "label": "K", "button": []}, {"name": "L", "label": "L", "button": []}]},
        {"name": "Banner", "components": [{"class": "bannerads", "resultofconnections": "Banner/Status"}],
         "children": [{"name": "Status", "label": "", "debug": true}]}]})");
    std::vector<std::pair<ItemId, Rect>> before;
    session.play({waitFrames(2), check([&](DesktopGame& game) {
                      // Were the banner already up, the positions before and after would agree
                      // without proving anything.
                      ASSERT_FALSE(game.engine().bannerShown());
                      for (const PlacedItem& item : game.ui().placed())
                          before.push_back({item.item.id, item.rect});
                      session.world().call("Banner", "bannerads", "Show");
                  }),
                  [](DesktopGame& game) { return game.engine().bannerShown(); }, waitFrames(1),
                  check([&](DesktopGame& game) {
                      // With equal counts and every earlier id found again below, no item has come
                      // or gone.
                      ASSERT_EQ(game.ui().placed().size(), before.size());
                      for (const auto& [id, rect] : before) {
                          const PlacedItem* now = game.ui().find(id);
                          ASSERT_TRUE(now) << game.engine().pathOf(id);
                          EXPECT_EQ(now->rect.x, rect.x) << game.engine().pathOf(id);
                          EXPECT_EQ(now->rect.y, rect.y) << game.engine().pathOf(id);
                          // No earlier font size was kept; this checks that every item shares the
                          // size of the first one.
                          EXPECT_EQ(now->fontSize, game.ui().placed().front().fontSize);
                      }
                  })},
                 200, DesktopOptions{});
}

// Keys typed faster than the frames all reach the entry, a Persian one too, and the keyboard does not
// follow into the next scene, though its entry stands in the same place of the tree.
TEST(DesktopWindow, AnEntryTakesEveryKeyTypedBetweenFramesAndItsSceneKeepsTheKeyboard) {
    constexpr const char* kForm = R"({"objects": [
        {"name": "Camera", "camera": {"main": true}},
        {"name": "Panel", "children": [{"name": "Title", "label": "Name"}, {"name": "Name", "input": ""}]}]})";
    DesktopSession session("form");
    session.world().addScene("form", kForm);
    session.world().addScene("again", kForm);
    // Looks the object up anew at each call, so after the switch it reads the entry of the new
    // scene.
    const auto entry = [&] { return session.world().object("Panel/Name").input()->text(); };
    session.play({waitForObject("Panel/Name"), click("Panel/Name"),
                  [](DesktopGame& game) {
                      // The steps are called directly inside one step, so no frame passes between
                      // them. "ab" and "c" give "abc", the backspace leaves "ab", and the Persian
                      // letter makes "abد".
                      typeText("ab")(game);
                      typeText("c")(game);
                      key(SDLK_BACKSPACE, true)(game);
                      typeText("د")(game);
                      return true;
                  },
                  waitFrames(1), check([&](DesktopGame&) { EXPECT_EQ(entry(), "abد"); }),
                  check([&](DesktopGame&) { session.world().open("again"); }), typeText("x"), waitFrames(2),
                  check([&](DesktopGame& game) {
                      EXPECT_EQ(game.engine().sceneName(), "again");
                      EXPECT_EQ(entry(), "");
                      // The new entry really is on screen, so its empty text does not come from a
                      // missing item.
                      EXPECT_TRUE(game.ui().find(game.engine().idOf(session.world().object("Panel/Name"))));
                  })},
                 100, DesktopOptions{});
}

}  // namespace
}  // namespace carsim
