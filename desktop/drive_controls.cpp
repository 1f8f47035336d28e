/*
 * SDL events keep a set of held keys and a list of open controllers up to date, and input() reads
 * both to build one player's drive input. Keys and touches are merged first and go through that
 * player's KeySteering; controller values are then laid over the result. Only the current state is
 * kept, so a key pressed and let go between two calls of input() has no effect, and events must
 * reach handle() before the input() call that should reflect them.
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
// Up to this deflection a stick counts as centred. Beyond it the raw value is used without
// rescaling, so steering begins at about 0.15, not at 0.
constexpr float kStickDeadZone = 0.15f;

// SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and needs
// the clamp.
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
            held_.insert(event.key.keysym.sym);
            break;
        case SDL_KEYUP:
            held_.erase(event.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) held_.clear();  // no key sticks down
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Opening can fail and give null, which is not kept, so the other methods can use
            // every stored pointer unchecked.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                controllers_.push_back(controller);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* controller) {
                // A removal event carries the joystick's instance id, whereas the added event
                // above carries a device index, so the two cannot be compared directly.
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

DriveKeys DriveControls::keys(size_t player, size_t players) const {
    std::vector<KeySet> sets;
    if (players < 2)
        sets = {kLetters, kArrows};
    else
        sets = {player == 0 ? kLetters : kArrows};
    DriveKeys held;
    for (const KeySet& set : sets) {
        held.forward = held.forward || held_.contains(set.forward);
        held.back = held.back || held_.contains(set.back);
        held.left = held.left || held_.contains(set.left);
        held.right = held.right || held_.contains(set.right);
        held.brake = held.brake || held_.contains(set.brake);
    }
    if (players < 2) held.brake = held.brake || held_.contains(SDLK_SPACE);
    return held;
}

DriveControls::Hands DriveControls::controller(size_t player, size_t players) const {
    Hands hands;
    for (size_t i = 0; i < controllers_.size(); ++i) {
        // The player's number is matched to the position in the list, so removing an earlier
        // controller moves the later ones down a player.
        if (players >= 2 && i != player) continue;  // alone, every controller drives
        SDL_GameController* c = controllers_[i];
        const float stick = axis(c, SDL_CONTROLLER_AXIS_LEFTX);
        hands.forward = std::max(hands.forward, axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        hands.back = std::max(hands.back, axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        // Sticks add up while triggers take the largest value: 0.8 and 0.7 give 1.5, which the
        // clamp below cuts to 1.
        if (std::abs(stick) > kStickDeadZone) hands.steer += stick;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A)) hands.brake = 1;
    }
    hands.steer = std::clamp(hands.steer, -1.0f, 1.0f);
    return hands;
}

void DriveControls::centre() {
    for (KeySteering& steering : steering_) steering.centre();
}

// The keys and the touch controls go through the wheel's response; a controller's stick and triggers
// are already as gradual as a hand makes them, and take over while they are used.
DriveInput DriveControls::input(size_t player, size_t players, const std::optional<CarState>& car,
                                float gameTime, const DriveKeys& touched) {
    DriveKeys held = keys(player, players);
    held.forward = held.forward || touched.forward;
    held.back = held.back || touched.back;
    held.left = held.left || touched.left;
    held.right = held.right || touched.right;
    held.brake = held.brake || touched.brake;
    DriveInput input = steering_.at(player).next(held, car, gameTime);
    const Hands c = controller(player, players);
    if (c.steer != 0) input.steer = c.steer;
    input.brake = std::max(input.brake, c.brake);
    const float speed = car ? car->forwardSpeed : 0;
    // A trigger against the car's motion brakes. At 5 m/s forward, a left trigger of 0.6 raises
    // the brake to at least 0.6 and leaves the throttle from the keys; at 0.5 m/s it sets the
    // throttle to -0.6. Without a car the speed is 0, so triggers only set the throttle.
    if (c.forward > 0 && speed < -kRollingForward)
        input.brake = std::max(input.brake, c.forward);
    else if (c.back > 0 && speed > kRollingForward)
        input.brake = std::max(input.brake, c.back);
    else if (c.forward > 0 || c.back > 0)
        input.throttle = c.forward - c.back;
    return input;
}

}  // namespace carsim
