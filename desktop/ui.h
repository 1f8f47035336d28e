#pragma once
// The snapshot's labels, buttons, text entries and images: laid out each frame (ui_layout.h),
// drawn over the 3D view, and found again under a click or a touch.
#include <optional>
#include <vector>

#include "desktop/overlay.h"
#include "desktop/pictures.h"
#include "desktop/text.h"
#include "desktop/ui_layout.h"
#include "engine/frame_snapshot.h"

namespace carsim {

// What the player is doing with the items: pointing at one, holding one down, typing into one.
// An item that is none of them has no id (std::nullopt).
struct UiState {
    std::optional<ItemId> hovered, pressed, focused;
};

class Ui {
public:
    Ui(Fonts& fonts, TextTextures& texts, Overlay& overlay, Pictures& pictures)
        : fonts_(fonts), texts_(texts), overlay_(overlay), pictures_(pictures) {}

    void layOut(const FrameSnapshot& snapshot, const Rect& area);
    void draw(const UiState& state);
    // The button or text entry under a point, if any.
    const PlacedItem* itemAt(int x, int y) const;
    const PlacedItem* find(ItemId id) const;
    const std::vector<PlacedItem>& placed() const { return placed_; }
    // Where each line of an item's text is drawn.
    std::vector<Rect> lineRects(const PlacedItem& item);

private:
    void drawText(const PlacedItem& item, Colour colour);
    void drawSwatch(const PlacedItem& item);

    Fonts& fonts_;
    TextTextures& texts_;
    Overlay& overlay_;
    Pictures& pictures_;
    std::vector<PlacedItem> placed_;
};

}  // namespace carsim
