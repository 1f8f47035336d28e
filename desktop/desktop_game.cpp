#include "desktop/desktop_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace carsim {
namespace {

constexpr float kFirstDelta = 1.0f / 60.0f;
constexpr float kLongestDelta = 0.25f;  // a longer stall (a dragged window) counts as this long

// Never shrinks below one pixel: 100 × 50 inset by 4 is 92 × 42, while 6 × 6 inset by 4 is 1 × 1.
Rect inset(const Rect& r, int by) {
    return {r.x + by, r.y + by, std::max(1, r.width - 2 * by), std::max(1, r.height - 2 * by)};
}

}  // namespace

DesktopGame::DesktopGame(Engine& engine, DesktopOptions options)
    : engine_(engine),
      options_(std::move(options)),
      window_(engine.requestedResolution(), engine.requestedFullScreen(), options_.stayWindowed,
              options_.exactSize),
      touchOn_(options_.touchControls || SDL_GetNumTouchDevices() > 0),
      world_(options_.contentFolder, [&engine](const std::string& line) { engine.log(line); }),
      pictures_(options_.contentFolder, [&engine](const std::string& line) { engine.log(line); }) {
    engine_.setSupportedResolutions(window_.supportedResolutions());
    engine_.setAdViewer(&adPanel_);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine_.log(std::string("no game controllers: ") + SDL_GetError());
}

DesktopGame::~DesktopGame() {
    engine_.setAdViewer(nullptr);
    pointer_.forget();
}

void DesktopGame::run() {
    while (playFrame()) {
    }
}

bool DesktopGame::playFrame() {
    if (closed_ || engine_.quitRequested()) return false;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
    if (closed_) return false;
    const float delta = nextDelta();
    // An open interstitial holds the game, as a phone holds an app that an ad covers: no game time
    // passes and nothing sounds until the player closes it, so the next mission's clock waits.
    if (!adPanel_.open()) {
        steerCars(delta * engine_.speedFactor());
        if (options_.observer) options_.observer->frame(delta);
        const Sound::FrameLock lock(sound_);
        engine_.runFrame(delta);
        hearCars(delta);
    }
    sound_.followPause(adPanel_.open());
    if (engine_.scenesOpened() != sceneNumber_) sceneChanged();
    window_.follow(engine_.requestedResolution(), engine_.requestedFullScreen());
    frameRate_.add(delta);
    render(delta);
    if (options_.afterDraw && !options_.afterDraw(*this)) return false;
    window_.present();
    waitForCap(frameStart);
    return true;
}

float DesktopGame::nextDelta() {
    if (options_.fixedDelta) return *options_.fixedDelta;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // 0 means there is no earlier frame to measure from; the seconds computed above are then
    // meaningless and are not used.
    const bool first = lastFrame_ == 0;
    lastFrame_ = now;
    // A stall of 2 seconds advances the game by 0.25.
    return first ? kFirstDelta : std::min(static_cast<float>(seconds), kLongestDelta);
}

void DesktopGame::waitForCap(Uint64 frameStart) {
    const int cap = engine_.frameRateCap();
    // The screen paces the frames only when there is no cap; with a cap the loop below does it,
    // and with a fixed delta nothing waits.
    window_.setWaitForScreen(cap <= 0 && !options_.fixedDelta);
    if (cap <= 0 || options_.fixedDelta) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Counted from the start of the frame, so the time spent on work is part of the wait: at a cap
    // of 50 the frame is due 20 ms after its start.
    const Uint64 due = frameStart + static_cast<Uint64>(frequency / cap);
    for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
        const double left = static_cast<double>(due - now) / frequency;
        // Sleeping can overrun, so it stops about a millisecond early: with 10 ms left it sleeps
        // about 9.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));  // the last bit spins
    }
}

// The keys and controllers held now drive the players' cars in the coming frame of `gameTime` seconds.
void DesktopGame::steerCars(float gameTime) {
    const size_t players = std::min(snapshot().cars.size(), kPlayers);
    if (touch_.takeReset()) engine_.putCarBack(0);
    for (size_t player = 0; player < kPlayers; ++player) {
        const DriveKeys touched = player == 0 ? touch_.held() : DriveKeys{};
        const DriveInput input =
            controls_.input(player, players, engine_.playerCar(player), gameTime, touched);
        const DriveInput& was = driving_[player];
        if (input.throttle == was.throttle && input.brake == was.brake && input.steer == was.steer) continue;
        driving_[player] = input;
        engine_.setDriveInput(input, player);
        if (options_.observer) options_.observer->drove(player, input);
    }
}

// What the engine's scene shows now, taken again only after the engine has run a frame or opened a
// scene since the last time.
const FrameSnapshot& DesktopGame::snapshot() {
    if (snapshotFrame_ != engine_.frameCount() || snapshot_.scene != engine_.scenesOpened()) {
        takeSnapshot(engine_, options_.debug, snapshot_);
        snapshotFrame_ = engine_.frameCount();
    }
    return snapshot_;
}

void DesktopGame::sceneChanged() {
    // A new scene starts its own time, with the wheel centred and no car leaning.
    sceneNumber_ = engine_.scenesOpened();
    sceneTime_ = 0;
    controls_.centre();
    leans_ = {};
}

// A button that went away with its scene does nothing, and is not recorded.
void DesktopGame::press(ItemId button) {
    const std::string path = engine_.pathOf(button);
    if (path.empty()) return;
    engine_.click(button);
    if (options_.observer) options_.observer->pressed(path);
}

bool DesktopGame::type(ItemId input, const std::string& text) {
    if (!engine_.type(input, text)) return false;
    snapshotFrame_ = -1;  // the entry's text changed between frames
    if (options_.observer) options_.observer->typed(engine_.pathOf(input), text);
    return true;
}

void DesktopGame::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_.hover(toPixels(event.motion.x, event.motion.y));
            touch_.move(UiInput::kMouse, toPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch makes up mouse events too: it is handled as the finger it is.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            pointerAt(UiInput::kMouse, toPixels(event.button.x, event.button.y),
                      event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            pointerAt(event.tfinger.fingerId, fingerAt(event.tfinger), event.type == SDL_FINGERDOWN);
            break;
        case SDL_FINGERMOTION:
            touch_.move(event.tfinger.fingerId, fingerAt(event.tfinger));
            break;
        case SDL_TEXTINPUT:
            if (!adPanel_.open()) pointer_.type(event.text.text);
            break;
        case SDL_KEYDOWN:
            keyDown(event);
            break;
        case SDL_KEYUP:
        case SDL_WINDOWEVENT:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            controls_.handle(event);
            break;
        default:
            break;
    }
}

void DesktopGame::keyDown(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool repeat = event.key.repeat != 0;
    if (adPanel_.key(key) || pointer_.key(key)) return;  // keys typed drive nothing
    if (key == SDLK_F11 ||
        ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT))) {
        if (!repeat) window_.toggleFullScreen();
    } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        if (engine_.back() && options_.observer) options_.observer->wentBack();
    } else if (key == SDLK_r && !repeat) {
        engine_.putCarBack(0);  // the reset key; in the split screen, the left player's
    } else if (key == SDLK_RCTRL && !repeat) {
        engine_.putCarBack(1);  // the right player's
    } else {
        controls_.handle(event);
    }
}

// A finger or the mouse going down or up: the touch controls take what lands on them, and keep
// what they took; an open ad takes the rest, else the labels and buttons get it.
void DesktopGame::pointerAt(SDL_FingerID pointer, SDL_Point at, bool down) {
    if (down ? !adPanel_.open() && touch_.press(pointer, at) : touch_.release(pointer)) return;
    if (adPanel_.pointer(at, down)) return;
    down ? pointer_.press(pointer, at) : pointer_.release(pointer, at);
}

SDL_Point DesktopGame::fingerAt(const SDL_TouchFingerEvent& finger) const {
    const Resolution size = window_.drawableSize();
    return {static_cast<int>(finger.x * static_cast<float>(size.width)),
            static_cast<int>(finger.y * static_cast<float>(size.height))};
}

// On a high-density screen the two sizes differ: with 800 points across 1600 pixels, x = 100
// becomes 200. Multiplying first keeps the integer division from losing the ratio.
SDL_Point DesktopGame::toPixels(int x, int y) const {
    const Resolution points = window_.pointSize(), pixels = window_.drawableSize();
    return {x * pixels.width / std::max(1, points.width), y * pixels.height / std::max(1, points.height)};
}

SurfacePtr DesktopGame::still(const Still& still) {
    if (engine_.scenesOpened() != sceneNumber_) sceneChanged();
    snapshotFrame_ = -1;  // a still shows the scene as it stands, changed between frames or not
    still_ = &still;
    render(0);
    still_ = nullptr;
    return screenshot();
}

void DesktopGame::render(float realDelta) {
    // The requested resolution, but never more pixels than the window shows.
    const Resolution requested = engine_.requestedResolution(), window = window_.drawableSize();
    const Rect fitted = letterbox(requested, window);
    const Resolution picture =
        fitted.width < requested.width ? Resolution{fitted.width, fitted.height} : requested;
    target_.bind(picture, window);
    drawViews(realDelta);
    place_ = letterbox(target_.size(), window);
    target_.present(place_, window, overlay_);
    drawOverlay(window);
    adPanel_.draw(overlay_, window, shaper_, realDelta);
    texts_.endFrame();
}

// Where a player's car is drawn: between its last two physics steps, its body leaning on its springs,
// outwards in a turn and forwards under the brakes (eased, as springs take a moment).
Pose DesktopGame::drawnPose(const SnapshotCar& car, float realDelta) {
    constexpr float kRollPerLateral = 0.5f;                       // degrees of lean per m/s² sideways
    constexpr float kPitchBraking = 2.5f, kPitchPushing = -1.2f;  // degrees at full brake and throttle
    constexpr float kMostLean = 4;                                // degrees
    const float lateral =
        car.forwardSpeed * car.forwardSpeed * std::tan(car.steer) / std::max(car.wheelbase, 0.1f);
    const auto player = static_cast<size_t>(car.player);
    const DriveInput& input = engine_.driveInput(player);
    const Vec3 wanted{std::clamp(input.brake * kPitchBraking + std::max(input.throttle, 0.0f) * kPitchPushing,
                                 -kMostLean, kMostLean),
                      0, std::clamp(lateral * kRollPerLateral, -kMostLean, kMostLean)};
    Vec3& lean = leans_[player];
    lean = lean + (wanted - lean) * (1 - std::exp(-8 * realDelta));
    return {car.between.position, car.between.rotation * Mat3::fromEuler(lean)};
}

// What the driving sounds follow after a frame: the player's car's speed, throttle and sliding, a hit
// (the car's speed changing faster than its brakes can change it), and each chiming object (a star's
// coin sound) that came on.
void DesktopGame::hearCars(float realDelta) {
    constexpr float kHit = 40;  // m/s² of change in speed: more than brakes or the engine make
    CarSounds& sounds = sound_.cars();
    const auto car = engine_.playerCar();
    const float speed = car ? car->forwardSpeed : 0;
    sounds.follow(
        {car.has_value(), speed, std::max(engine_.driveInput().throttle, 0.0f), car ? car->sliding : 0});
    const float change = std::abs(speed - heardSpeed_);
    if (car && realDelta > 0 && change > 1 && change / realDelta > kHit) sounds.thump(change / 10);
    heardSpeed_ = speed;
    const FrameSnapshot& scene = snapshot();
    if (!scene.hasScene || engine_.scenesOpened() != sceneNumber_) {
        chimesHeard_.clear();
        heardSpeed_ = 0;
    }
    chimesHeard_.resize(scene.chimes.size());
    for (size_t i = 0; i < scene.chimes.size(); ++i) {
        const unsigned cameOn = scene.chimes[i];
        if (cameOn > chimesHeard_[i] && engine_.scenesOpened() == sceneNumber_) sounds.chime();
        chimesHeard_[i] = cameOn;
    }
}

// The 3D picture: each view into its part of the picture.
void DesktopGame::drawViews(float realDelta) {
    glClearColor(0.78f, 0.85f, 0.92f, 1);  // the horizon, where no view draws its sky
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    views_.clear();
    const FrameSnapshot& scene = snapshot();
    if (!scene.hasScene) return;
    sceneTime_ += realDelta;
    wheels_.clear();
    for (const SnapshotCar& car : scene.cars)
        wheels_.push_back(car.player < 0 ? CarWheels{}
                                         : CarWheels{car.wheelRoll, car.steer, drawnPose(car, realDelta)});
    const Resolution size = target_.size();
    const auto drawnAt = [&](size_t car) {
        const SnapshotCar& chased = scene.cars[car];
        return wheels_[car].drawn ? ChasedCar{*wheels_[car].drawn, chased.forwardSpeed}
                                  : ChasedCar{chased.pose, 0};
    };
    views_ =
        still_ && still_->view
            ? std::vector<View>{*still_->view}
            : viewPlanner_.plan(scene, realDelta,
                                static_cast<float>(size.width) / static_cast<float>(std::max(1, size.height)),
                                drawnAt);
    gatherScene(scene, wheels_, drawn_);
    trails_.follow(scene, realDelta);
    trails_.addTo(drawn_);
    if (still_) drawn_.boxes.insert(drawn_.boxes.end(), still_->extra.begin(), still_->extra.end());
    for (const View& view : views_) {
        const auto x = static_cast<int>(view.left * static_cast<float>(size.width));
        const auto width = static_cast<int>(view.width * static_cast<float>(size.width));
        const auto height = static_cast<int>(view.height * static_cast<float>(size.height));
        const auto bottom =
            size.height - static_cast<int>(view.top * static_cast<float>(size.height)) - height;
        glViewport(x, bottom, width, height);
        glClear(GL_DEPTH_BUFFER_BIT);
        world_.draw(drawn_, view.viewProjection, view.eye, sceneTime_, view.fog);
    }
}

// What lies over the 3D picture: the split screen's line, the labels, the banner, the frame rate.
void DesktopGame::drawOverlay(Resolution window) {
    overlay_.begin(window.width, window.height);
    if (views_.size() > 1)  // the line between the two players' halves
        overlay_.fill({place_.x + place_.width / 2 - 1, place_.y, 2, place_.height}, {0.1f, 0.1f, 0.12f, 1});
    if (snapshot().hasScene && (!still_ || still_->labels)) {
        // The banner's strip at the bottom is kept for it, up or not, so that nothing moves when it comes.
        Rect area = inset(place_, std::max(2, place_.height / 60));
        area.height -= bannerRect().height;
        ui_.layOut(snapshot(), area);
        pointer_.keepFocusOnScreen();
        ui_.draw(pointer_.state());
        // The touch controls while one player drives and the game runs (not under the pause screen).
        touch_.layOut(place_, touchOn_ && snapshot().cars.size() == 1 && engine_.speedFactor() > 0);
        drawTouchControls();
    }
    if (engine_.bannerShown()) drawBanner();
    if (options_.showFrameRate) drawFrameRate();
}

void DesktopGame::drawTouchControls() {
    if (!touch_.shown()) return;
    for (const TouchControls::Place& place : touch_.places()) {
        using T = TouchControls::Target;
        const char* caption = place.target == T::Left    ? "◀"
                              : place.target == T::Right ? "▶"
                              : place.target == T::Brake ? "ترمز"  // "brake"
                              : place.target == T::Gas   ? "گاز"   // "gas"
                                                         : "↺";      // back on the road
        overlay_.fill(place.rect, {1, 1, 1, place.held ? 0.45f : 0.2f});
        const TextTexture& text = texts_.get(shaper_.shape(caption, ShapeOptions{}), place.rect.height / 3);
        overlay_.texture(text.id,
                         {place.rect.x + (place.rect.width - text.width) / 2,
                          place.rect.y + (place.rect.height - text.height) / 2, text.width, text.height},
                         {1, 1, 1, 0.85f});
    }
}

// Both the layout, which leaves this strip free, and drawBanner() use this size, so they agree. A
// picture 720 high gives 60 × 384; one 240 high would give 20, so the minimum of 24 applies and
// the width is 153.
Rect DesktopGame::bannerRect() const {
    const int height = std::max(24, place_.height / 12), width = std::min(place_.width, height * 32 / 5);
    return {place_.x + (place_.width - width) / 2, place_.y + place_.height - height, width, height};
}

// The ad network's standard banner, while it is on screen: a strip at the bottom in the middle, as a
// phone's banner sits.
void DesktopGame::drawBanner() {
    constexpr const char* kAdvert = "تبلیغ";  // "advertisement"
    const Rect strip = bannerRect();
    const int width = strip.width, height = strip.height;
    overlay_.fill(strip, {0.97f, 0.97f, 0.95f, 0.95f});
    const TextTexture& text = texts_.get(shaper_.shape(kAdvert, ShapeOptions{}), height / 2);
    overlay_.texture(
        text.id,
        {strip.x + (width - text.width) / 2, strip.y + (height - text.height) / 2, text.width, text.height},
        {0.2f, 0.2f, 0.25f, 1});
}

void DesktopGame::drawFrameRate() {
    char text[32];
    std::snprintf(text, sizeof text, "FPS %.1f", static_cast<double>(frameRate_.perSecond()));
    const int size = std::max(10, place_.height / 40);
    const TextTexture& texture = texts_.get(text, size);
    // Half the text size is left free on either side of the text.
    const Rect back{place_.x + size / 2, place_.y + size / 2, texture.width + size, texture.height};
    overlay_.fill(back, {0, 0, 0, 0.6f});
    overlay_.texture(texture.id, {back.x + size / 2, back.y, texture.width, texture.height},
                     {0.6f, 1, 0.6f, 1});
}

// Uses the views and placement of the last drawn frame. A point in front of the near plane or past
// the far one gives nothing, but one beyond the sides still gives a position outside the view. In
// a left half view (left 0, width 0.5), a point at its centre has x = 0.25, so 320 pixels into a
// picture 1280 wide.
std::optional<SDL_Point> DesktopGame::onScreen(Vec3 point, size_t which) const {
    if (which >= views_.size()) return std::nullopt;
    const View& view = views_[which];
    const Vec3 device = project(view.viewProjection, point);
    if (device.z < -1 || device.z > 1) return std::nullopt;
    const float x = view.left + (device.x + 1) / 2 * view.width;
    const float y = view.top + (1 - device.y) / 2 * view.height;
    return SDL_Point{place_.x + static_cast<int>(x * static_cast<float>(place_.width)),
                     place_.y + static_cast<int>(y * static_cast<float>(place_.height))};
}

}  // namespace carsim
