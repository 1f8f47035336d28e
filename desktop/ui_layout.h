#pragma once
// Where the labels, buttons, text entries and images of a scene go on the screen. The scene format
// gives them no places, so they are laid out from the blocks the tree makes (engine/screen_items.h):
// blocks run down columns, and columns run from the right edge to the left, as Persian reads; items
// of a block share a row while they fit. The font size is the largest that fits everything into the right two
// thirds of the screen, which leaves the rest to the 3D view, else into the whole screen. A table stands in a
// grid, each column as wide as its widest cell ever is; a kept item has a room of its own, the same drawn or
// not, so that nothing moves when an item elsewhere appears or disappears.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/overlay.h"
#include "engine/screen_items.h"

namespace carsim {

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
