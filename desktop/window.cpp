#include "desktop/window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace carsim {
namespace {

// The X server's side of the window, when there is one.
struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

std::optional<X11Window> x11Of(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return X11Window{info.info.x11.display, info.info.x11.window};
#else
    (void)window;
#endif
    return std::nullopt;
}

// SDL writes WM_NAME as a STRING (Latin-1) holding the title's UTF-8 bytes, which a window manager
// that reads only WM_NAME shows as "Ù…"; _NET_WM_NAME it writes right. Both names become the UTF-8
// text, typed UTF8_STRING, which Xlib's readers of a text property convert; a conversion into
// compound text would drop the zero-width non-joiner that the title's spelling needs.
void nameForEveryWindowManager(SDL_Window* window) {
    const std::optional<X11Window> x = x11Of(window);
    if (!x) return;
    const Atom utf8 = XInternAtom(x->display, "UTF8_STRING", False);
    const std::string_view title = kWindowTitle;
    for (const Atom name : {XA_WM_NAME, XA_WM_ICON_NAME, XInternAtom(x->display, "_NET_WM_NAME", False)})
        XChangeProperty(x->display, x->window, name, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XFlush(x->display);
}

// Full screen is the window manager's to grant; where none runs (a bare X server), SDL believes the
// window covers the screen while it keeps its old size, so the window takes the screen itself.
void fillScreenWithoutWindowManager(SDL_Window* window) {
    const std::optional<X11Window> x = x11Of(window);
    if (!x) return;
    const Atom check = XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (check != 0)
        XGetWindowProperty(x->display, DefaultRootWindow(x->display), check, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data);
    if (data) XFree(data);
    if (count > 0) return;  // a window manager answers for full screen
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) return;
    XMoveResizeWindow(x->display, x->window, screen.x, screen.y, static_cast<unsigned>(screen.w),
                      static_cast<unsigned>(screen.h));
    XSync(x->display, False);
}

}  // namespace

std::optional<std::string> startVideo(bool offScreen) {
    // Hints last until SDL_Quit: a later start in the same process finds the display again.
    if (offScreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
    if (offScreen) return std::nullopt;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return "no display (SDL found only its " + std::string(driver) + " driver)";
    }
    return std::nullopt;
}

GameWindow::GameWindow(Resolution requested, bool fullScreen, bool stayWindowed, bool exactSize)
    : requested_(requested), fullScreen_(fullScreen && !stayWindowed), stayWindowed_(stayWindowed) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // a window pane 2 cm off its door, seen from afar
    const Resolution size = exactSize ? requested : fitted(requested);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    nameForEveryWindowManager(window_);
    if (fullScreen_) fillScreenWithoutWindowManager(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot start OpenGL ES 3.0: ") + SDL_GetError());
    }
}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void GameWindow::follow(Resolution requested, bool fullScreen) {
    fullScreen = playersChoice_ ? *playersChoice_ : fullScreen && !stayWindowed_;
    if (requested == requested_ && fullScreen == fullScreen_) return;
    requested_ = requested;
    fullScreen_ = fullScreen;
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (fullScreen) fillScreenWithoutWindowManager(window_);
    if (!fullScreen) {
        const Resolution size = fitted(requested);
        SDL_SetWindowSize(window_, size.width, size.height);
    }
}

void GameWindow::toggleFullScreen() {
    playersChoice_ = !fullScreen_;
    fullScreen_ = *playersChoice_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (fullScreen_) fillScreenWithoutWindowManager(window_);
    if (!fullScreen_) {
        const Resolution size = fitted(requested_);
        SDL_SetWindowSize(window_, size.width, size.height);
    }
}

// What the window really has: SDL's idea of it can differ until the X server's news arrives, or
// for good where no window manager answers a request.
Resolution GameWindow::drawableSize() const {
    Resolution size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    if (const std::optional<X11Window> x = x11Of(window_)) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x->display, x->window, &attributes))
            size = {attributes.width, attributes.height};
    }
    return size;
}

Resolution GameWindow::pointSize() const {
    Resolution size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    if (x11Of(window_)) return drawableSize();  // X11 counts the pointer in pixels
    return size;
}

void GameWindow::setWaitForScreen(bool wait) {
    // The optional starts empty and an empty one equals neither value, so the first call reaches
    // SDL whichever way it asks.
    if (waitForScreen_ == wait) return;
    waitForScreen_ = wait;
    SDL_GL_SetSwapInterval(wait ? 1 : 0);
}

std::vector<Resolution> GameWindow::supportedResolutions() const {
    // SDL returns a negative index on failure; display 0 is used then, as it is without a window.
    const int display = std::max(0, window_ ? SDL_GetWindowDisplayIndex(window_) : 0);
    std::vector<Resolution> sizes;
    // SDL lists modes from largest to smallest, so walking backwards gives the smallest first.
    for (int i = SDL_GetNumDisplayModes(display) - 1; i >= 0; --i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        // A 1920 by 1080 mode becomes width 1080, height 1920. Modes that differ only in refresh
        // rate or pixel format give the same pair and are listed once.
        const Resolution upright{std::min(mode.w, mode.h), std::max(mode.w, mode.h)};
        if (std::find(sizes.begin(), sizes.end(), upright) == sizes.end()) sizes.push_back(upright);
    }
    return sizes;
}

Resolution GameWindow::fitted(Resolution requested) const {
    const int display = std::max(0, window_ ? SDL_GetWindowDisplayIndex(window_) : 0);
    // Preset to the request, so that if SDL cannot tell the bounds the scale comes out as 1.
    SDL_Rect usable{0, 0, requested.width, requested.height};
    SDL_GetDisplayUsableBounds(display, &usable);
    // One scale for both sides keeps the proportions, and the 1.0 prevents enlarging. A request of
    // 1600 by 1200 on a usable 800 by 900 gives ratios 0.5 and 0.75, so the window is 800 by 600.
    const double scale = std::min({1.0, static_cast<double>(usable.w) / std::max(1, requested.width),
                                   static_cast<double>(usable.h) / std::max(1, requested.height)});
    return {std::max(1, static_cast<int>(requested.width * scale)),
            std::max(1, static_cast<int>(requested.height * scale))};
}

}  // namespace carsim
