#pragma once
// Where the labels, buttons, text entries and images of a scene go on the screen. Scene files give
// them no places, so they are laid out from the tree: the items inside one object make a block (an
// item that holds items heads the block of what it holds), blocks run down columns, and columns run
// from the right edge to the left, as Persian reads; items of a block share a row while they fit.
// The font size is the largest that fits everything into the right two thirds of the screen, which
// leaves the rest to the 3D view, else into the whole screen. What an active screen lays out as a
// table (`rows`) stands in a grid where its first object stands in scene order, each column as wide as
// its widest cell ever is; what it keeps (`keeps`) has a room of its own, the same drawn or not, so
// that nothing moves when an item elsewhere appears or disappears.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/overlay.h"
#include "engine/scene.h"
#include "engine/screens.h"
#include "platform/text_shaper.h"

namespace carsim {

enum class ItemKind { text, button, input, image };

struct UiItem {
    Node* node = nullptr;
    ItemKind kind = ItemKind::text;
    std::string text;  // what it shows; for an image, its picture file
    bool heading = false;
    bool clickable = false;      // a button (also one that shows a picture) or an entry
    bool shown = true;           // false: it only keeps its room
    bool kept = false;           // its room is fixed: a whole column, two lines (a picture four) high
    int row = -1, cell = 0;      // its place in a table (row -1: in none)
    bool muted = false;          // drawn greyed
    std::optional<Vec3> swatch;  // a button drawn as a square of this colour over its caption
};

using UiBlock = std::vector<UiItem>;

// The items that a player sees of `scene` (engine/screens.h; the developer overlay with `debug`),
// block by block in scene order. A text entry shows what was typed as `shaper` shapes it, since
// typing gives logical order and the screen wants visual order.
std::vector<UiBlock> gatherBlocks(const Scene& scene, const TextShaper& shaper, bool debug);

// What the layout needs to know of texts and pictures.
class LayoutMeasures {
public:
    virtual ~LayoutMeasures() = default;
    virtual int textWidth(std::string_view text, int size) = 0;
    virtual int lineHeight(int size) = 0;
    virtual float pictureAspect(const std::string& picture) = 0;  // width / height; 0: none to show
};

struct PlacedItem {
    UiItem item;
    Rect rect;
    std::vector<std::string> lines;  // the text as drawn, line by line from the top
    int fontSize = 0;
    bool rightToLeft = false;
};

std::vector<PlacedItem> layOut(const std::vector<UiBlock>& blocks, const Rect& area,
                               LayoutMeasures& measures);

// Breaks a text into lines no wider than `width`. A right-to-left text is in visual order, so its
// first line is taken from the end of the string (the right), and each line stays in visual order.
std::vector<std::string> wrapText(const std::string& text, int width, int size, bool rightToLeft,
                                  LayoutMeasures& measures);

}  // namespace carsim
