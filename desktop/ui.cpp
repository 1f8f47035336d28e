/*
 * Turns a frame's blocks into placed items and paints them through the overlay as filled
 * rectangles with text or pictures on top. Layout replaces the whole list of placed items, and
 * drawing, hit testing and lookup by id read that list, so a frame has to be laid out before it is
 * drawn or clicked. Pointers handed out by the lookups point into the list and end with the next
 * layout. The fonts that measure the texts here also place their lines, which keeps boxes and
 * texts in step.
 */
#include "desktop/ui.h"

namespace carsim {
namespace {

constexpr Colour kPanel{0.05f, 0.07f, 0.1f, 0.55f};
constexpr Colour kButton{0.15f, 0.4f, 0.72f, 0.95f};
constexpr Colour kButtonHovered{0.24f, 0.54f, 0.9f, 0.95f};
constexpr Colour kButtonPressed{0.08f, 0.26f, 0.5f, 0.95f};
constexpr Colour kEntry{0.96f, 0.96f, 0.94f, 0.95f};
constexpr Colour kFocus{1.0f, 0.75f, 0.2f, 1.0f};
constexpr Colour kText{1, 1, 1, 1};
constexpr Colour kHeading{1.0f, 0.85f, 0.42f, 1};
constexpr Colour kEntryText{0.08f, 0.08f, 0.1f, 1};
constexpr Colour kMuted{0.2f, 0.2f, 0.22f, 0.7f};
constexpr Colour kMutedText{0.62f, 0.62f, 0.64f, 1};

// Lends the layout this window's fonts and pictures through an interface, so the layout code
// itself needs neither.
class Measures final : public LayoutMeasures {
public:
    Measures(Fonts& fonts, Pictures& pictures) : fonts_(fonts), pictures_(pictures) {}
    int textWidth(std::string_view text, int size) override { return fonts_.width(text, size); }
    int lineHeight(int size) override { return fonts_.lineHeight(size); }
    float pictureAspect(const std::string& file) override {
        const Picture& picture = pictures_.get(file);
        // A picture without a texture reports 0, which the layout takes as nothing to show; the
        // test also keeps its height out of the division.
        return picture.texture ? static_cast<float>(picture.width) / static_cast<float>(picture.height) : 0;
    }

private:
    Fonts& fonts_;
    Pictures& pictures_;
};

}  // namespace

// Replaces the items of the frame before. The call names the namespace because inside the class
// the plain name would find this method instead of the free function.
void Ui::layOut(const FrameSnapshot& snapshot, const Rect& area) {
    Measures measures(fonts_, pictures_);
    placed_ = carsim::layOut(snapshot.blocks, area, measures);
}

void Ui::draw(const UiState& state) {
    // Items are painted in the order they were placed, so where two overlap the later one covers
    // the earlier.
    for (const PlacedItem& item : placed_) {
        const ItemId id = item.item.id;
        switch (item.item.kind) {
            case ItemKind::text:
                overlay_.fill(item.rect, item.item.muted ? kMuted : kPanel);
                drawText(item, item.item.muted ? kMutedText : item.item.heading ? kHeading : kText);
                break;
            case ItemKind::button:
                // The order of the tests decides: held down beats pointed at, and both beat muted.
                // An empty optional equals no id, so with nothing held or pointed at the button
                // falls through to its resting colours.
                overlay_.fill(item.rect, id == state.pressed   ? kButtonPressed
                                         : id == state.hovered ? kButtonHovered
                                         : item.item.muted     ? kMuted
                                                               : kButton);
                if (item.item.swatch) drawSwatch(item);
                drawText(item, item.item.muted ? kMutedText : kText);
                break;
            case ItemKind::input: {
                if (id == state.focused) {
                    // The focus frame is a larger rectangle that the entry's own fill then covers
                    // except at the rim, so it must be painted first. Size 24 gives a rim of 3
                    // pixels; below that it stays at 2.
                    const int edge = std::max(2, item.fontSize / 8);
                    overlay_.fill({item.rect.x - edge, item.rect.y - edge, item.rect.width + 2 * edge,
                                   item.rect.height + 2 * edge},
                                  kFocus);
                }
                overlay_.fill(item.rect, kEntry);
                // A text longer than its entry is cut off at the box, since an entry's text is not
                // wrapped.
                glEnable(GL_SCISSOR_TEST);
                GLint viewport[4];
                glGetIntegerv(GL_VIEWPORT, viewport);
                // OpenGL counts the scissor box from the bottom of the window, the layout from the
                // top. In a viewport 1000 high, a box at y 100 and 40 high starts at 1000 - 100 -
                // 40 = 860.
                glScissor(item.rect.x, viewport[3] - item.rect.y - item.rect.height, item.rect.width,
                          item.rect.height);
                drawText(item, kEntryText);
                // Left on, the clipping would swallow the items painted after this one.
                glDisable(GL_SCISSOR_TEST);
                break;
            }
            case ItemKind::image:
                if (const Picture& picture = pictures_.get(item.item.text); picture.texture)
                    overlay_.texture(picture.texture, item.rect);
                break;
        }
    }
}

// A paint's button: a square of its colour above the caption, framed so that white and black show.
void Ui::drawSwatch(const PlacedItem& item) {
    // Must agree with the layout, which adds two line heights to the button for the square. With
    // size 20 and lines of 24, the button is 80 high for one line of caption: the square covers 4
    // to 48 and the caption starts at 52.
    const int line = fonts_.lineHeight(item.fontSize), pad = item.fontSize / 5;
    const int side = 2 * line - pad;
    const Rect square{item.rect.x + (item.rect.width - side) / 2, item.rect.y + pad, side, side};
    overlay_.fill({square.x - 2, square.y - 2, square.width + 4, square.height + 4}, {0.9f, 0.9f, 0.9f, 1});
    // The swatch is an optional, so this may be called just for items that have one; the button
    // case above tests it.
    const Vec3 c = *item.item.swatch;
    overlay_.fill(square, {c.x, c.y, c.z, 1});
}

// Returns one rectangle per line in the order of the item's lines; the text drawing relies on the
// two sharing an index.
std::vector<Rect> Ui::lineRects(const PlacedItem& item) {
    const int padX = item.fontSize / 2, padY = item.fontSize / 5;
    const int lineHeight = fonts_.lineHeight(item.fontSize);
    const int blockHeight = static_cast<int>(item.lines.size()) * lineHeight;
    // A swatch's caption stands under its square.
    int y = item.item.swatch ? item.rect.y + item.rect.height - padY - blockHeight
                             : item.rect.y + std::max(padY, (item.rect.height - blockHeight) / 2);
    // Persian reads from the right, and the whole screen is laid out that way: texts keep to the right
    // edge, a button's in its middle, and a left-to-right entry grows from the left as one types,
    // keeping its end in sight.
    const bool centred = item.item.kind == ItemKind::button;
    // A left-to-right entry starts at the left padding until it outgrows the box. In an entry 200
    // wide with padding 10, a text of 250 is put at 200 - 10 - 250 = -60 from the box's left edge,
    // so its end shows and the clipping hides its start.
    const bool fromLeft = item.item.kind == ItemKind::input && !item.rightToLeft;
    std::vector<Rect> rects;
    for (const std::string& line : item.lines) {
        const int width = fonts_.width(line, item.fontSize);
        int x = centred    ? item.rect.x + (item.rect.width - width) / 2
                : fromLeft ? item.rect.x + padX
                           : item.rect.x + item.rect.width - padX - width;
        if (fromLeft && width > item.rect.width - 2 * padX) x = item.rect.x + item.rect.width - padX - width;
        rects.push_back({x, y, width, lineHeight});
        y += lineHeight;
    }
    return rects;
}

// Takes the position from the line's rectangle but the size from the texture, so the text is not
// stretched. A line without a texture is skipped.
void Ui::drawText(const PlacedItem& item, Colour colour) {
    const std::vector<Rect> rects = lineRects(item);
    for (size_t i = 0; i < item.lines.size(); ++i) {
        const TextTexture& texture = texts_.get(item.lines[i], item.fontSize);
        if (texture.id)
            overlay_.texture(texture.id, {rects[i].x, rects[i].y, texture.width, texture.height}, colour);
    }
}

// Where clickable items overlap, the first one placed wins; items that are not clickable let the
// point through to those after them.
const PlacedItem* Ui::itemAt(int x, int y) const {
    for (const PlacedItem& item : placed_)
        if (item.item.clickable && item.rect.contains(x, y)) return &item;
    return nullptr;
}

// Finds labels as well as clickable items. An item the layout left out, because it is hidden or
// did not fit, gives nullptr.
const PlacedItem* Ui::find(ItemId id) const {
    for (const PlacedItem& item : placed_)
        if (item.item.id == id) return &item;
    return nullptr;
}

}  // namespace carsim
