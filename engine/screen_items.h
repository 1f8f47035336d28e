#pragma once
// The labels, buttons, text entries and images that a player sees of a scene, in the blocks that the
// front end lays out (desktop/ui_layout.h), each with an id by which a press or typing names it. The
// items inside one object make a block (an item that holds items heads the block of what it holds);
// what an active screen lays out as a table (`rows`) stands where its first object stands in scene
// order, with its row and cell; what it keeps (`keeps`) has a block of its own, drawn or not.
#include <optional>
#include <string>
#include <vector>

#include "engine/transform.h"
#include "platform/text_shaper.h"

namespace carsim {

class Node;
struct Scene;

// An object of one scene: the scene's number (Engine::scenesOpened) and the object's place in scene
// order. Objects never leave a scene while it runs, so an id names one object or, once its scene has
// gone, none.
struct ItemId {
    long long scene = -1;
    size_t object = 0;
    bool operator==(const ItemId&) const = default;
};

enum class ItemKind { text, button, input, image };

struct UiItem {
    ItemId id;
    ItemKind kind = ItemKind::text;
    std::string text;   // what it shows (an entry's text shaped); for an image, its picture file
    std::string typed;  // an entry's text as typed (logical order)
    bool heading = false;
    bool clickable = false;      // a button (also one that shows a picture) or an entry
    bool shown = true;           // false: it only keeps its room
    bool kept = false;           // its room is fixed: a whole column, two lines (a picture four) high
    int row = -1, cell = 0;      // its place in a table (row -1: in none)
    bool muted = false;          // drawn greyed
    std::optional<Vec3> swatch;  // a button drawn as a square of this colour over its caption
};

using UiBlock = std::vector<UiItem>;

// The items that a player sees of `scene`, the scene numbered `number` (engine/screens.h; the developer
// overlay with `debug`), block by block in scene order. A text entry shows what was typed as `shaper`
// shapes it, since typing gives logical order and the screen wants visual order.
std::vector<UiBlock> gatherBlocks(const Scene& scene, long long number, const TextShaper& shaper, bool debug);

// The object that `object` names in `scene` (its place in scene order), or null.
Node* objectAt(Scene& scene, size_t object);

}  // namespace carsim
