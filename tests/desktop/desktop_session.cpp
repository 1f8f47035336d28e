/*
 * Runs a scripted player against the real desktop window. A session starts SDL video, play() runs
 * a DesktopGame whose after-draw hook offers each frame to the current step, and a step that
 * returns true hands over to the next one a frame later. Most steps look up an object's laid-out
 * place through the engine and the UI, then push SDL events into the queue for the game to read.
 * Steps that need memory between frames, such as the waits and the two drivers, carry it inside
 * their own closure, so a step object is used up by one run.
 */
#include "tests/desktop/desktop_session.h"

#include <map>
#include <memory>

#include "session/autopilot.h"

namespace carsim {

// The first scene is only remembered here and opened by play(), which leaves the test room to add
// scenes or write the store in between.
DesktopSession::DesktopSession(std::string firstScene) : firstScene_(std::move(firstScene)) {
    const auto noDisplay = startVideo();
    if (noDisplay) throw std::runtime_error("the desktop tests run under xvfb-run: " + *noDisplay);
}

DesktopSession::~DesktopSession() {
    // No window is left at this point, as the DesktopGame lives only inside play().
    SDL_Quit();
}

void DesktopSession::play(std::vector<Step> steps, int frameBudget, DesktopOptions options) {
    if (options.contentFolder.empty())
        options.contentFolder = std::filesystem::path(CARSIM_SOURCE_DIR) / "content";
    if (!options.fixedDelta) options.fixedDelta = 1.0f / 60.0f;
    size_t next = 0;
    int frames = 0;
    // Replaces any afterDraw the caller set. The hook refers to locals of play(), which outlive it
    // because run() returns before they go.
    options.afterDraw = [&](DesktopGame& game) {
        if (next < steps.size() && steps[next](game)) ++next;
        // False ends the run. With a budget of 3, the third call still tries its step before it
        // returns false, so a last step done on the final frame passes.
        return next < steps.size() && ++frames < frameBudget;
    };
    DesktopGame game(world_.engine(), options);
    world_.open(firstScene_);  // as carsim play does: the window first, so the scene sees its resolutions
    game.run();
    // The step number in the message counts from zero, so it is the index into the list.
    EXPECT_EQ(next, steps.size()) << "the steps took more than " << frameBudget << " frames; step " << next
                                  << " was not done, in scene " << world_.engine().sceneName();
}

std::filesystem::path picturesFolder() {
    const auto folder = std::filesystem::path(CARSIM_TEST_BINARY_DIR) / "desktop-pictures";
    std::filesystem::create_directories(folder);
    return folder;
}

Node* activeObject(DesktopGame& game, const std::string& path) {
    Scene* scene = game.engine().scene();
    Node* node = scene ? scene->find(path) : nullptr;
    return node && node->isActive() ? node : nullptr;
}

Step waitForScene(std::string name) {
    return [name](DesktopGame& game) { return game.engine().sceneName() == name; };
}

Step waitForObject(std::string path) {
    // Being active is not enough: click and tap need the item's rectangle, which exists only once
    // the UI has placed it.
    return [path](DesktopGame& game) {
        Node* node = activeObject(game, path);
        return node && game.ui().find(game.engine().idOf(*node));
    };
}

Step waitFrames(int frames) {
    // The count lives in the closure and drops once a frame: 3 goes 2, 1, 0 and is done on the
    // third call. Zero takes one frame, the same as 1.
    return [left = frames](DesktopGame&) mutable { return --left <= 0; };
}

namespace {

SDL_Point middleOf(DesktopGame& game, const std::string& path) {
    Node* node = activeObject(game, path);
    const PlacedItem* item = node ? game.ui().find(game.engine().idOf(*node)) : nullptr;
    // The exception leaves the step and play() with it, so click and tap do not retry; put
    // waitForObject before them.
    if (!item) throw std::runtime_error("nothing on screen at " + path);
    return {item->rect.x + item->rect.width / 2, item->rect.y + item->rect.height / 2};
}

}  // namespace

void pushClick(SDL_Point at) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.button.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = at.x;
        event.button.y = at.y;
        SDL_PushEvent(&event);
    }
}

Step click(std::string path) {
    return [path](DesktopGame& game) {
        pushClick(middleOf(game, path));
        return true;
    };
}

Step tap(std::string path) {
    return [path](DesktopGame& game) {
        const SDL_Point at = middleOf(game, path);
        const Resolution size = game.window().drawableSize();
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event event{};
            event.tfinger.type = type;
            event.tfinger.fingerId = 7;
            // SDL gives finger positions as fractions of the window. The half aims at the pixel's
            // centre: 480 of 960 becomes 480.5/960, which scales back to 480.5 and still truncates
            // to 480 after rounding errors.
            event.tfinger.x = (static_cast<float>(at.x) + 0.5f) / static_cast<float>(size.width);
            event.tfinger.y = (static_cast<float>(at.y) + 0.5f) / static_cast<float>(size.height);
            SDL_PushEvent(&event);
        }
        return true;
    };
}

Step typeText(std::string text) {
    return [text](DesktopGame&) {
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        // The event holds a fixed array, so longer text is cut to fit with its ending zero; split
        // it over several steps.
        SDL_strlcpy(event.text.text, text.c_str(), sizeof event.text.text);
        SDL_PushEvent(&event);
        return true;
    };
}

Step key(SDL_Keycode code, bool down) {
    // Pushes one edge only: a key pressed this way stays down until another step releases it.
    return [code, down](DesktopGame&) {
        SDL_Event event{};
        event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&event);
        return true;
    };
}

Step driveWithKeys(std::string until) {
    struct Driver {
        KeyDriver keys;
        std::map<SDL_Keycode, bool> held;
    };
    // The shared pointer lets a const closure change its driver; copies of the step share that
    // driver.
    return [until, driver = std::make_shared<Driver>()](DesktopGame& game) {
        const bool arrived = game.engine().sceneName() == until;
        const bool driving =
            !arrived && driver->keys.decide(*game.engine().scene(), game.engine().playerCar(),
                                            game.engine().frameDelta());
        // On arrival, or when decide() returns false, no key is wanted, so the loop below releases
        // whatever is still held.
        const DriveKeys held = driving ? driver->keys.keys() : DriveKeys{};
        const std::map<SDL_Keycode, bool> wanted = {{SDLK_UP, held.forward},
                                                    {SDLK_SPACE, held.brake},
                                                    {SDLK_RIGHT, held.right},
                                                    {SDLK_LEFT, held.left}};
        // Only changes are sent. A key not yet in the map reads as up, so the first frame pushes
        // just the presses.
        for (const auto& [code, down] : wanted)
            if (driver->held[code] != down) {
                driver->held[code] = down;
                key(code, down)(game);
            }
        return arrived;
    };
}

namespace {

void pushFinger(DesktopGame& game, Uint32 type, SDL_FingerID finger, const Rect& on) {
    const Resolution size = game.window().drawableSize();
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = finger;
    // Halving as a float keeps the exact middle of an odd width: x 10 and width 101 give 60.5.
    event.tfinger.x =
        (static_cast<float>(on.x) + static_cast<float>(on.width) / 2) / static_cast<float>(size.width);
    event.tfinger.y =
        (static_cast<float>(on.y) + static_cast<float>(on.height) / 2) / static_cast<float>(size.height);
    SDL_PushEvent(&event);
}

}  // namespace

Step driveWithTouches(std::string until) {
    using Target = TouchControls::Target;
    struct Driver {
        KeyDriver keys;
        std::optional<Target> steering, pedal;  // what each finger holds
    };
    return [until, driver = std::make_shared<Driver>()](DesktopGame& game) {
        const bool arrived = game.engine().sceneName() == until;
        const TouchControls& touch = game.touchControls();
        if (!arrived && !touch.shown()) return false;  // until the controls are on screen
        const bool driving =
            !arrived && driver->keys.decide(*game.engine().scene(), game.engine().playerCar(),
                                            game.engine().frameDelta());
        const DriveKeys held = driving ? driver->keys.keys() : DriveKeys{};
        const auto rectOf = [&](Target target) {
            for (const auto& place : touch.places())
                if (place.target == target) return place.rect;
            // Reached when the target is not among the places, as may happen on arrival when a
            // finger is lifted after the controls have gone.
            return Rect{};
        };
        const auto follow = [&](SDL_FingerID finger, std::optional<Target>& has,
                                std::optional<Target> wanted) {
            // A finger resting on the right target sends nothing; otherwise one event takes it
            // from what it has to what is wanted.
            if (has == wanted) return;
            if (has && wanted)  // a thumb slides over to the other target
                pushFinger(game, SDL_FINGERMOTION, finger, rectOf(*wanted));
            else if (has)
                pushFinger(game, SDL_FINGERUP, finger, rectOf(*has));
            else
                pushFinger(game, SDL_FINGERDOWN, finger, rectOf(*wanted));
            has = wanted;
        };
        // Fingers 1 and 2 keep separate state, so steering and pedal can be held together. Left is
        // tested before right and, below, brake before gas, as one finger can hold only one
        // target.
        follow(1, driver->steering,
               held.left    ? std::optional(Target::Left)
               : held.right ? std::optional(Target::Right)
                            : std::nullopt);
        follow(2, driver->pedal,
               held.brake     ? std::optional(Target::Brake)
               : held.forward ? std::optional(Target::Gas)
                              : std::nullopt);
        return arrived;
    };
}

Step savePicture(std::string name) {
    return [name](DesktopGame& game) {
        // Two arguments pick the overload that writes the file, not this step maker.
        savePicture(*game.screenshot(), picturesFolder() / (name + ".png"));
        return true;
    };
}

Step check(std::function<void(DesktopGame&)> inspect) {
    return [inspect](DesktopGame& game) {
        // The step is done whatever inspect finds: a failed expectation marks the test, and the
        // later steps still run.
        inspect(game);
        return true;
    };
}

}  // namespace carsim
