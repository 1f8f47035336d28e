#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context, titled in the game's language, resizable. Its
// size follows the resolution the game requests, scaled down to fit the screen, and it goes full screen
// when the game asks for that (unless the player asked to stay in a window).
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace carsim {

// Starts SDL's video. Empty when a window can be opened; else why not, for the program to say so
// before it plays without one. SDL's stand-in drivers (offscreen, dummy) count as no display unless
// SDL_VIDEODRIVER asks for them by name.
// `offScreen`: SDL's off-screen driver, which draws through EGL without any display (and no sound).
std::optional<std::string> startVideo(bool offScreen = false);

// SDL is shut down however the session ends.
struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { SDL_Quit(); }
};

class GameWindow {
public:
    // `exactSize`: the requested size even where the screen is smaller (an off-screen still).
    GameWindow(Resolution requested, bool fullScreen, bool stayWindowed,
               bool exactSize = false);  // throws std::runtime_error
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Follows a new request; nothing happens while the request stays the same. Once the player has
    // toggled full screen (F11, Alt+Enter), the player's choice holds and the game's requests only
    // change the window's size.
    void follow(Resolution requested, bool fullScreen);
    void toggleFullScreen();
    // The window's pixels for drawing, and the window's own points (what mouse events count in).
    Resolution drawableSize() const;
    Resolution pointSize() const;
    void present() { SDL_GL_SwapWindow(window_); }
    // Waits for the screen between frames (true) or not.
    void setWaitForScreen(bool wait);
    SDL_Window* sdl() const { return window_; }

    // The sizes this screen offers, as the game expects a phone to list them: held upright, height
    // before width, smallest first, so that the game's rule (the last entry, its height as the
    // width) asks for the screen's full landscape size.
    std::vector<Resolution> supportedResolutions() const;

private:
    Resolution fitted(Resolution requested) const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Resolution requested_;
    bool fullScreen_ = false;
    bool stayWindowed_ = false;
    std::optional<bool> playersChoice_;
    std::optional<bool> waitForScreen_;
};

// The window's title: "car driving" in Persian (the window system shapes and orders it itself).
inline constexpr const char* kWindowTitle = "ماشین‌سواری";

}  // namespace carsim
