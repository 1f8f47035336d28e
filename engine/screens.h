#pragma once
// The screens of a scene (docs/scene-format.md, "Screens"): which one is on, where Back leads, the
// screen each scene showed last (so that coming back to a scene opens the screen the player left),
// the cycles' steps, and what of the tree a player sees.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene.h"

namespace carsim {

class Screens {
public:
    // A scene has just been built: the screens last shown in a scene of its name come back on.
    void opened(Scene& scene) const;
    // Turns `screen` on and its sibling screens off.
    void show(Scene& scene, Node& screen);
    // What Back leads to from the active screens (the last active screen with an `up`, in scene
    // order): a screen to show or a button to click; null when there is none.
    static Node* up(const Scene& scene);
    // The item of `cycle` `by` places from the current one (wrapping round), or null when it has none.
    static Node* neighbour(const Node& cycle, int by);

private:
    // scene name → the path of the screen last shown among its siblings, by the path of their parent
    std::map<std::string, std::map<std::string, std::string>, std::less<>> shown_;
};

// What a player sees of the active objects: the developer overlay only when asked for, a cycle's
// items never, an object that screens list only while one of them is active, and while a message is
// active nothing but it and the objects that hold it.
class ScreenView {
public:
    ScreenView(const Scene& scene, bool debug);
    // Whether the object itself is hidden (an object inside a hidden one is hidden too).
    bool hides(const Node& node) const;
    // Drawn, wherever it stands: active, and neither it nor anything above it hidden.
    bool shows(const Node& node) const;
    // The same for the 3D world, which a message or a cycle does not hide: the developer overlay, and
    // an object that screens list while none of them is active.
    bool hidesFromWorld(const Node& node) const;

private:
    bool debug_;
    // By object, each listed by a screen once: whether one of its screens is active. A sorted list,
    // since a view is made for every frame and a map would allocate for every object.
    std::vector<std::pair<const Node*, bool>> listed_;
    const Node* message_ = nullptr;
};

enum class SeenKind { button, label, input, image };

struct SeenItem {
    const Node* node;
    SeenKind kind;
    std::string_view text;  // as shown; for an image, its picture file
};

// What an object shows, if anything: an entry; else its picture when it is not "", or its text when
// it is not empty (a button's or a label's). A button with neither shows nothing.
std::optional<SeenItem> seenItemOf(const Node& node);

// The labels, buttons, entries and pictures that are drawn, in drawing order (scene order): an
// entry; a picture that is not ""; a non-empty text (a button's or a label's).
std::vector<SeenItem> seenItems(const Scene& scene, bool debug);

}  // namespace carsim
