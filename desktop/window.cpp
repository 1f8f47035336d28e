#include "desktop/window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace carsim {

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
    if (!fullScreen) {
        const Resolution size = fitted(requested);
        SDL_SetWindowSize(window_, size.width, size.height);
    }
}

void GameWindow::toggleFullScreen() {
    playersChoice_ = !fullScreen_;
    fullScreen_ = *playersChoice_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen_) {
        const Resolution size = fitted(requested_);
        SDL_SetWindowSize(window_, size.width, size.height);
    }
}

Resolution GameWindow::drawableSize() const {
    Resolution size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

Resolution GameWindow::pointSize() const {
    Resolution size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

void GameWindow::setWaitForScreen(bool wait) {
    if (waitForScreen_ == wait) return;
    waitForScreen_ = wait;
    SDL_GL_SetSwapInterval(wait ? 1 : 0);
}

std::vector<Resolution> GameWindow::supportedResolutions() const {
    const int display = std::max(0, window_ ? SDL_GetWindowDisplayIndex(window_) : 0);
    std::vector<Resolution> sizes;
    for (int i = SDL_GetNumDisplayModes(display) - 1; i >= 0; --i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const Resolution upright{std::min(mode.w, mode.h), std::max(mode.w, mode.h)};
        if (std::find(sizes.begin(), sizes.end(), upright) == sizes.end()) sizes.push_back(upright);
    }
    return sizes;
}

Resolution GameWindow::fitted(Resolution requested) const {
    const int display = std::max(0, window_ ? SDL_GetWindowDisplayIndex(window_) : 0);
    SDL_Rect usable{0, 0, requested.width, requested.height};
    SDL_GetDisplayUsableBounds(display, &usable);
    const double scale = std::min({1.0, static_cast<double>(usable.w) / std::max(1, requested.width),
                                   static_cast<double>(usable.h) / std::max(1, requested.height)});
    return {std::max(1, static_cast<int>(requested.width * scale)),
            std::max(1, static_cast<int>(requested.height * scale))};
}

}  // namespace carsim
