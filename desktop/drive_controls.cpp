/*
 * Keeps the set of held keys and the list of open controllers up to date from events, and turns
 * them into one drive input per player on request. Keyboard and controllers are first read
 * separately into the same form, then merged by taking the stronger pedal and adding the steering.
 * Only the last step looks at the car's speed, to decide whether a pedal means throttle or brake.
 */
#include "desktop/drive_controls.h"

#include <algorithm>
#include <cmath>

namespace carsim {
namespace {

struct KeySet {
    SDL_Keycode forward, back, left, right, brake;
};
constexpr KeySet kLetters{SDLK_w, SDLK_s, SDLK_a, SDLK_d, SDLK_LSHIFT};
constexpr KeySet kArrows{SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RSHIFT};
constexpr float kRollingForward = 1;  // m/s: faster than this, back brakes instead of reversing
constexpr float kStickDeadZone = 0.15f;

// The raw range is -32768 to 32767, so the lowest value divides to slightly under -1 and needs the
// clamp.
float axis(SDL_GameController* controller, SDL_GameControllerAxis which) {
    const float value = static_cast<float>(SDL_GameControllerGetAxis(controller, which)) / 32767.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

DriveControls::~DriveControls() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
}

void DriveControls::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // A set, so the repeats sent for a held key change nothing and one release clears it.
            held_.insert(event.key.keysym.sym);
            break;
        case SDL_KEYUP:
            held_.erase(event.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            // The release of a key would go to the window that now has the keyboard.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) held_.clear();  // no key sticks down
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, good for opening; a controller that fails to open is
            // not listed.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                controllers_.push_back(controller);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* controller) {
                // On removal `which` is an instance id instead, so it is compared with the id of
                // each open controller.
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != event.cdevice.which)
                    return false;
                SDL_GameControllerClose(controller);
                return true;
            });
            break;
        default:
            break;
    }
}

DriveControls::Hands DriveControls::keys(size_t player, size_t players) const {
    const auto down = [this](SDL_Keycode key) { return held_.contains(key) ? 1.0f : 0.0f; };
    std::vector<KeySet> sets;
    if (players < 2)
        sets = {kLetters, kArrows};
    else
        sets = {player == 0 ? kLetters : kArrows};
    Hands hands;
    for (const KeySet& set : sets) {
        hands.forward = std::max(hands.forward, down(set.forward));
        hands.back = std::max(hands.back, down(set.back));
        // Left and right together cancel out. A player alone may hold right in both sets, which
        // adds up to 2 and is clamped below.
        hands.steer += down(set.right) - down(set.left);
        hands.brake = std::max(hands.brake, down(set.brake));
    }
    if (players < 2) hands.brake = std::max(hands.brake, down(SDLK_SPACE));
    hands.steer = std::clamp(hands.steer, -1.0f, 1.0f);
    return hands;
}

DriveControls::Hands DriveControls::controller(size_t player, size_t players) const {
    Hands hands;
    for (size_t i = 0; i < controllers_.size(); ++i) {
        // With two players the position in the list decides, so when the first controller is
        // pulled out the second one moves to player 0.
        if (players >= 2 && i != player) continue;  // alone, every controller drives
        SDL_GameController* c = controllers_[i];
        const float stick = axis(c, SDL_CONTROLLER_AXIS_LEFTX);
        hands.forward = std::max(hands.forward, axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        hands.back = std::max(hands.back, axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        // Past the dead zone the value is used as it is, not rescaled: 0.15 gives 0 and 0.2 gives
        // 0.2.
        if (std::abs(stick) > kStickDeadZone) hands.steer += stick;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A)) hands.brake = 1;
    }
    hands.steer = std::clamp(hands.steer, -1.0f, 1.0f);
    return hands;
}

// With back fully pressed, a car at 5 m/s gets brake 1 and throttle 0; at 0.5 m/s it gets throttle
// -1 and reverses. Without a car the speed counts as 0, so the pedals become throttle. Forward and
// back held together cancel out near standstill, but brake a car rolling faster than the limit
// either way.
DriveInput DriveControls::input(size_t player, size_t players, const std::optional<CarState>& car) const {
    const Hands k = keys(player, players), c = controller(player, players);
    const float forward = std::max(k.forward, c.forward), back = std::max(k.back, c.back);
    const float speed = car ? car->forwardSpeed : 0;
    DriveInput input{0, std::max(k.brake, c.brake), std::clamp(k.steer + c.steer, -1.0f, 1.0f)};
    if (forward > 0 && speed < -kRollingForward)
        input.brake = std::max(input.brake, forward);  // rolling backwards: forward stops it first
    else if (back > 0 && speed > kRollingForward)
        input.brake = std::max(input.brake, back);
    else
        input.throttle = forward - back;
    return input;
}

}  // namespace carsim
