/*
 * Searches for the largest font size at which all blocks fit, first in columns over two thirds of
 * the width, then over the whole width. For each try the items are measured afresh and a placer
 * sets them down columns from the right, either as flowing rows or as a grid. The first try that
 * takes every block is the result; if none does, the last one stands as far as it got. Hidden
 * items are measured and given their place but left out of the result.
 */
#include "desktop/ui_layout.h"

#include <algorithm>
#include "desktop/text.h"

namespace carsim {
namespace {

struct Metrics {
    // All in pixels and all derived from the font size, so a smaller font shrinks the boxes and
    // columns with it. The column's width includes the padding of the items in it.
    int size, padX, padY, gap, line, column;
};

// Size 20 gives paddings of 10 and 4, a gap of 6 and a column of 300, or less where the area is
// narrower.
Metrics metricsFor(int size, int areaWidth, LayoutMeasures& measures) {
    return {size,
            size / 2,
            size / 5,
            std::max(2, size / 3),
            measures.lineHeight(size),
            std::min(size * 15, areaWidth)};
}

// One item sized for a column, not yet placed.
PlacedItem sized(const UiItem& item, const Metrics& m, LayoutMeasures& measures) {
    PlacedItem placed{item, {}, {}, m.size, isRightToLeft(item.text)};
    const int inner = m.column - 2 * m.padX;
    if (item.kind == ItemKind::image) {
        // A picture is four lines high and as wide as its shape asks, up to the column: with lines
        // of 24 it is 96 high, and an aspect of 1.5 makes it 144 wide. A hidden one is not looked
        // up and has no width unless its room is kept.
        const int height = 4 * m.line;
        const float aspect = item.shown ? measures.pictureAspect(item.text) : 0;
        const int width = std::min(m.column, static_cast<int>(aspect * static_cast<float>(height)));
        placed.rect = {0, 0, item.kept && !item.shown ? m.column : width, height};
        return placed;
    }
    if (item.kind == ItemKind::input) {
        // An entry stays on one line across the whole column, however long its text, so typing
        // does not move its neighbours.
        placed.lines = {item.text};
        placed.rect = {0, 0, m.column, m.line + 2 * m.padY};
        return placed;
    }
    placed.lines = wrapText(item.text, inner, m.size, placed.rightToLeft, measures);
    if (item.kept && placed.lines.size() > 2) placed.lines.resize(2);  // its room holds two lines
    int widest = 0;
    for (const std::string& line : placed.lines) widest = std::max(widest, measures.textWidth(line, m.size));
    const int minimum = item.kind == ItemKind::button ? 2 * m.line : 0;
    // A kept item is two lines high whatever its text, and an empty text still takes one line.
    const int lines = item.kept ? 2 : static_cast<int>(std::max<size_t>(placed.lines.size(), 1));
    const int swatch = item.swatch ? 2 * m.line : 0;  // the colour's square over the caption
    // The width stops at the column, even where a single long word is wider than that.
    placed.rect = {0, 0, std::min(m.column, std::max(widest, minimum) + 2 * m.padX),
                   lines * m.line + 2 * m.padY + swatch};
    return placed;
}

// Places blocks down columns from the right edge of `area`, then leftwards.
class Placer {
public:
    // Keeps references to the area, the metrics and the output, so these must outlive the placer.
    Placer(const Rect& area, int columns, const Metrics& m, LayoutMeasures& measures,
           std::vector<PlacedItem>& out)
        : area_(area), columns_(columns), m_(m), measures_(measures), out_(out), y_(area.y) {}

    // False when the block does not fit (what fits is placed all the same).
    bool place(const UiBlock& block) {
        if (block.empty()) return true;
        // Blocks are set apart by a gap, except at the top of a column.
        if (y_ > area_.y) y_ += m_.gap;
        // The first item's row decides for the whole block. In a table all items need a row and a
        // cell of 0 or more, as these become indexes.
        if (block.front().row >= 0) return table(block);
        size_t next = 0;
        while (next < block.size()) {
            // One row: texts and buttons while they fit side by side; a heading, an entry, an image or
            // a kept room alone.
            std::vector<PlacedItem> row{sized(block[next++], m_, measures_)};
            int used = row[0].rect.width;
            const auto alone = [](const UiItem& item) {
                return item.heading || item.kept || item.kind == ItemKind::input ||
                       item.kind == ItemKind::image;
            };
            while (!alone(row[0].item) && next < block.size() && !alone(block[next])) {
                PlacedItem more = sized(block[next], m_, measures_);
                // The item that no longer fits is not counted as taken, so it is measured again as
                // the start of the next row. In a column of 300 with a gap of 6, two items of 140
                // use 286; a third of 50 would need 342 and goes below.
                if (used + m_.gap + more.rect.width > m_.column) break;
                used += m_.gap + more.rect.width;
                row.push_back(std::move(more));
                ++next;
            }
            int height = 0;
            for (const PlacedItem& item : row) height = std::max(height, item.rect.height);
            if (!room(height, 1)) return false;
            // Read after the check for room, which may have moved on to the next column.
            int right = columnRight();
            for (PlacedItem& item : row) {
                item.rect.x = right - item.rect.width;
                item.rect.y = y_;
                // Items side by side all get the height of the highest, so their boxes line up.
                item.rect.height = height;
                right -= item.rect.width + m_.gap;
                // A hidden item has already taken its width from the row, so the others stand
                // where they would if it were shown.
                if (item.item.shown) out_.push_back(std::move(item));
            }
            y_ += height + m_.gap / 2;
        }
        return true;
    }

private:
    // Column 0 touches the right edge of the area, and the following ones lie a column and a gap
    // further left.
    int columnRight() const { return area_.x + area_.width - column_ * (m_.column + m_.gap); }

    // Moves to the next column when `height` does not fit below; false when `span` columns from here
    // are more than there are.
    bool room(int height, int span) {
        // At the top of a column moving on would gain no height, so something higher than the area
        // stays there instead of using up column after column.
        if (y_ + height > area_.y + area_.height && y_ > area_.y) {
            ++column_;
            y_ = area_.y;
        }
        return column_ + span <= columns_;
    }

    // A grid: each cell as wide as the widest item of its column, each row as high as its highest
    // item, cells from the right; it spans as many columns as its width needs.
    bool table(const UiBlock& block) {
        std::vector<PlacedItem> items;
        std::vector<int> widths, heights;
        for (const UiItem& item : block) {
            items.push_back(sized(item, m_, measures_));
            const auto r = static_cast<size_t>(item.row), c = static_cast<size_t>(item.cell);
            if (widths.size() <= c) widths.resize(c + 1, 0);
            if (heights.size() <= r) heights.resize(r + 1, 0);
            // Hidden cells count towards widths and heights too, so the grid keeps its shape when
            // they appear.
            widths[c] = std::max(widths[c], items.back().rect.width);
            heights[r] = std::max(heights[r], items.back().rect.height);
        }
        // Starting at minus one gap cancels the one added after the last column: three columns of
        // 50 with a gap of 6 make -6 + 3 * 56 = 162.
        int width = -m_.gap, height = -m_.gap / 2;
        for (const int w : widths) width += w + m_.gap;
        for (const int h : heights) height += h + m_.gap / 2;
        // Rounds up to whole columns, with one gap added since the last column needs none after
        // it. With columns of 300 and a gap of 6, a width of 300 gives 611 / 306 = 1 and a width
        // of 400 gives 711 / 306 = 2.
        const int span = (width + m_.gap + m_.column + m_.gap - 1) / (m_.column + m_.gap);
        if (!room(height, span)) return false;
        // Right edges and tops of the cells, each summed from the one before.
        std::vector<int> rights{columnRight()}, tops{y_};
        for (const int w : widths) rights.push_back(rights.back() - w - m_.gap);
        for (const int h : heights) tops.push_back(tops.back() + h + m_.gap / 2);
        for (PlacedItem& placed : items) {
            const auto r = static_cast<size_t>(placed.item.row), c = static_cast<size_t>(placed.item.cell);
            placed.rect = {rights[c] - widths[c], tops[r], widths[c], heights[r]};
            if (placed.item.shown) out_.push_back(std::move(placed));
        }
        // What follows goes below the table in the leftmost column it covers; the space under its
        // other columns stays empty.
        column_ += span - 1;
        y_ += height + m_.gap / 2;
        return true;
    }

    const Rect& area_;
    int columns_;
    const Metrics& m_;
    LayoutMeasures& measures_;
    std::vector<PlacedItem>& out_;
    int column_ = 0, y_;
};

}  // namespace

std::vector<PlacedItem> layOut(const std::vector<UiBlock>& blocks, const Rect& area,
                               LayoutMeasures& measures) {
    // An area 1080 high is tried from size 45 down to 18.
    const int largest = std::max(12, area.height / 24), smallest = std::max(10, area.height / 60);
    std::vector<PlacedItem> placed;
    // The share is the outer loop, so even the smallest size within two thirds is preferred to a
    // larger one over the whole width.
    for (const float share : {2.0f / 3.0f, 1.0f})
        for (int size = largest; size >= smallest; --size) {
            const Metrics m = metricsFor(size, area.width, measures);
            const int width = static_cast<int>(static_cast<float>(area.width) * share);
            // n columns have n - 1 gaps between them, hence the extra gap: a width of 1280 with
            // columns of 300 and a gap of 6 holds 1286 / 306 = 4.
            const int columns = std::max(1, (width + m.gap) / (m.column + m.gap));
            // Drops what the failed try before this one had placed.
            placed.clear();
            Placer placer(area, columns, m, measures, placed);
            // Stops at the first block that does not fit, so the blocks after it are not placed in
            // this try either.
            if (std::all_of(blocks.begin(), blocks.end(), [&](const UiBlock& b) { return placer.place(b); }))
                return placed;
        }
    return placed;  // the smallest size over the whole screen, with what did not fit left out
}

std::vector<std::string> wrapText(const std::string& text, int width, int size, bool rightToLeft,
                                  LayoutMeasures& measures) {
    if (measures.textWidth(text, size) <= width) return {text};
    std::vector<std::string> words;
    // Splits at single spaces; two in a row give an empty word, which keeps the spacing when the
    // words are joined again.
    for (size_t at = 0; at <= text.size();) {
        const size_t space = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, space - at));
        at = space + 1;
    }
    // Words are then taken in reading order and put in front of the line so far. With room for two
    // words, "c b a" becomes "b a" and then "c".
    if (rightToLeft) std::reverse(words.begin(), words.end());
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        const std::string longer = line.empty() ? word : rightToLeft ? word + " " + line : line + " " + word;
        // A word wider than the line is not broken but gets a line of its own.
        if (!line.empty() && measures.textWidth(longer, size) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    lines.push_back(line);
    return lines;
}

}  // namespace carsim
