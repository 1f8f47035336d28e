#pragma once
// The game on the desktop: one window, the engine's frames at the pace of the real clock (within the
// game's frame-rate cap), its scene drawn in 3D with its labels and buttons over it, and the player's
// mouse, touches and typing handed to the engine. It adds no game rule: the engine and the game logic
// are those of the headless runs.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "desktop/ad_panel.h"
#include "desktop/drive_controls.h"
#include "desktop/frame_rate.h"
#include "desktop/frame_target.h"
#include "desktop/overlay.h"
#include "desktop/pictures.h"
#include "desktop/scene_drawing.h"
#include "desktop/scene_view.h"
#include "desktop/screenshot.h"
#include "desktop/session_observer.h"
#include "desktop/sound.h"
#include "desktop/text.h"
#include "desktop/touch_controls.h"
#include "desktop/trails.h"
#include "desktop/ui.h"
#include "desktop/ui_input.h"
#include "desktop/window.h"
#include "desktop/world_renderer.h"
#include "engine/bidi_text_shaper.h"
#include "engine/engine.h"

namespace carsim {

class DesktopGame;

struct DesktopOptions {
    std::filesystem::path contentFolder;  // where the pictures that scenes name are
    bool showFrameRate = false;
    bool stayWindowed = false;   // never full screen, whatever the game requests
    bool debug = false;          // the developer overlay (the ad components' status texts) drawn too
    bool touchControls = false;  // the on-screen driving controls even without a touch screen
    bool exactSize = false;      // the window as large as requested, whatever the screen (a still)
    // Every frame's real delta, in place of the clock's, and no waiting between frames: for tests and
    // benchmarks, so that a run is the same every time.
    std::optional<float> fixedDelta;
    SessionObserver* observer = nullptr;
    // Called after each frame is drawn, before it is shown (so the picture can be read); false ends the
    // session. Tests push their SDL events here.
    std::function<bool(DesktopGame&)> afterDraw;
};

// A still of the scene as it stands: from `view` when given, else as the game's own views show it,
// with `extra` boxes (a plan's marks) among the scene's, and the labels and buttons over it unless
// `labels` is false.
struct Still {
    std::optional<View> view;
    std::vector<DrawnBox> extra;
    bool labels = true;
};

class DesktopGame {
public:
    // Opens the window (startVideo() must have succeeded); throws std::runtime_error.
    DesktopGame(Engine& engine, DesktopOptions options);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Plays until the game quits, the window is closed or `afterDraw` says so.
    void run();
    // One frame of it: the input, the engine's frame, the picture; false once the session is over.
    bool playFrame();

    Engine& engine() { return engine_; }
    Ui& ui() { return ui_; }
    Fonts& fonts() { return fonts_; }
    GameWindow& window() { return window_; }
    // The on-screen driving controls as laid out in the last frame drawn.
    const TouchControls& touchControls() const { return touch_; }
    const AdPanel& adPanel() const { return adPanel_; }  // the interstitial a player sees
    // The window's picture as drawn in this frame.
    SurfacePtr screenshot() {
        return readScreen(window_.drawableSize().width, window_.drawableSize().height);
    }
    // Draws the still without running a frame, and reads it back.
    SurfacePtr still(const Still& still);
    // Where a point of the scene shows in the window's pixels, as a view (the left one first) sees it.
    std::optional<SDL_Point> onScreen(Vec3 point, size_t view = 0) const;

private:
    // Window pixels from the window's points, as mouse events count them.
    SDL_Point toPixels(int x, int y) const;
    void handle(const SDL_Event& event);
    void keyDown(const SDL_Event& event);
    void pointerAt(SDL_FingerID pointer, SDL_Point at, bool down);
    SDL_Point fingerAt(const SDL_TouchFingerEvent& finger) const;
    void drawTouchControls();
    const FrameSnapshot& snapshot();
    Pose drawnPose(const SnapshotCar& car, float realDelta);
    void hearCars(float realDelta);
    void sceneChanged();
    void press(ItemId button);
    bool type(ItemId input, const std::string& text);
    float nextDelta();
    void steerCars(float gameTime);
    void render(float realDelta);
    void drawViews(float realDelta);
    void drawOverlay(Resolution window);
    Rect bannerRect() const;
    void drawBanner();
    void drawFrameRate();
    void waitForCap(Uint64 frameStart);

    Engine& engine_;
    DesktopOptions options_;
    GameWindow window_;
    bool touchOn_;  // the touch controls are drawn while one player drives
    FrameTarget target_;
    WorldRenderer world_;
    FrameSnapshot snapshot_;        // what the engine's scene shows after its latest frame
    long long snapshotFrame_ = -1;  // the engine's frame count when it was taken
    DrawList drawn_;                // scratch: what the views show of this frame
    Trails trails_;
    std::vector<CarWheels> wheels_;       // scratch: the snapshot's cars' wheels
    std::array<Vec3, kPlayers> leans_{};  // degrees each player's car body leans by, eased
    float heardSpeed_ = 0;                // the player's car's speed after the last frame
    std::vector<unsigned> chimesHeard_;   // how often each chiming object had come on
    float sceneTime_ = 0;                 // real time in this scene: the water's waves
    Overlay overlay_;
    Fonts fonts_;
    TextTextures texts_{fonts_};
    Pictures pictures_;
    Ui ui_{fonts_, texts_, overlay_, pictures_};
    AdPanel adPanel_{texts_, pictures_, [this](const std::string& line) { engine_.log(line); }};
    UiInput pointer_{ui_,
                     {[this](ItemId button) { press(button); },
                      [this](ItemId input, const std::string& text) { return type(input, text); }}};
    BidiTextShaper shaper_;
    Views viewPlanner_;
    FrameRate frameRate_;
    DriveControls controls_;
    TouchControls touch_;
    Sound sound_{engine_};
    std::array<DriveInput, kPlayers> driving_;  // as last handed to the engine

    std::vector<View> views_;     // as drawn in the last frame
    Rect place_;                  // where the picture sits in the window
    long long sceneNumber_ = -1;  // the scene (Engine::scenesOpened) the scene's time and leans belong to
    Uint64 lastFrame_ = 0;        // when the last frame started; 0 before the first
    bool closed_ = false;
    const Still* still_ = nullptr;  // while a still is drawn
};

}  // namespace carsim
