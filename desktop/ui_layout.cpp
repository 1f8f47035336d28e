#include "desktop/ui_layout.h"

#include <algorithm>
#include <optional>

#include "desktop/text.h"

namespace carsim {
namespace {

// What an object shows (seenItemOf), clickable when it is a button or an entry. A button with
// neither text nor picture (an ad's part before the ad came) shows nothing and so cannot be clicked.
std::optional<UiItem> itemOf(Node& node, const TextShaper& shaper) {
    const std::optional<SeenItem> seen = seenItemOf(node);
    if (!seen) return std::nullopt;
    switch (seen->kind) {
        case SeenKind::input:
            return UiItem{&node, ItemKind::input, shaper.shape(seen->text, ShapeOptions{}), false, true};
        case SeenKind::image:
            return UiItem{&node, ItemKind::image, std::string(seen->text), false, node.hasButton()};
        case SeenKind::button:
            return UiItem{&node, ItemKind::button, std::string(seen->text), false, true};
        default:
            return UiItem{&node, ItemKind::text, std::string(seen->text), false, false};
    }
}

struct Gathering {
    const TextShaper& shaper;
    const ScreenView& view;
    bool drawn(const Node& node) const { return node.isOn() && !view.hides(node); }
};

bool holdsItems(const Node& node, const Gathering& g) {
    for (const auto& child : node.children())
        if (g.drawn(*child) && (seenItemOf(*child) || holdsItems(*child, g))) return true;
    return false;
}

// The items directly inside `parent` join the block `current` (a new one when it is -1); an object
// that holds items of its own makes blocks of them, and the items after it start a new block.
void gather(const Node& parent, const Gathering& g, std::vector<UiBlock>& blocks, int current) {
    for (const auto& child : parent.children()) {
        if (!g.drawn(*child)) continue;
        std::optional<UiItem> item = itemOf(*child, g.shaper);
        if (holdsItems(*child, g)) {
            int inner = -1;
            if (item) {
                item->heading = item->kind == ItemKind::text;
                blocks.push_back({*item});
                inner = static_cast<int>(blocks.size()) - 1;
            }
            gather(*child, g, blocks, inner);
            current = -1;
        } else if (item) {
            if (current < 0) {
                blocks.emplace_back();
                current = static_cast<int>(blocks.size()) - 1;
            }
            blocks[static_cast<size_t>(current)].push_back(*item);
        }
    }
}

struct Metrics {
    int size, padX, padY, gap, line, column;
};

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
        const int height = 4 * m.line;
        placed.rect = {0, 0,
                       std::min(m.column, static_cast<int>(measures.pictureAspect(item.text) *
                                                           static_cast<float>(height))),
                       height};
        return placed;
    }
    if (item.kind == ItemKind::input) {
        placed.lines = {item.text};
        placed.rect = {0, 0, m.column, m.line + 2 * m.padY};
        return placed;
    }
    placed.lines = wrapText(item.text, inner, m.size, placed.rightToLeft, measures);
    int widest = 0;
    for (const std::string& line : placed.lines) widest = std::max(widest, measures.textWidth(line, m.size));
    const int minimum = item.kind == ItemKind::button ? 2 * m.line : 0;
    placed.rect = {0, 0, std::min(m.column, std::max(widest, minimum) + 2 * m.padX),
                   static_cast<int>(std::max<size_t>(placed.lines.size(), 1)) * m.line + 2 * m.padY};
    return placed;
}

// Places the blocks into `columns` columns of `area`, from the right; false when they do not fit
// (what fits is placed all the same).
bool place(const std::vector<UiBlock>& blocks, const Rect& area, int columns, const Metrics& m,
           LayoutMeasures& measures, std::vector<PlacedItem>& out) {
    int column = 0, y = area.y;
    auto columnRight = [&] { return area.x + area.width - column * (m.column + m.gap); };
    for (const UiBlock& block : blocks) {
        if (y > area.y) y += m.gap;
        size_t next = 0;
        while (next < block.size()) {
            // One row: texts and buttons while they fit side by side; a heading, an entry or an image
            // alone.
            std::vector<PlacedItem> row{sized(block[next++], m, measures)};
            int used = row[0].rect.width;
            const auto alone = [](const UiItem& item) {
                return item.heading || item.kind == ItemKind::input || item.kind == ItemKind::image;
            };
            while (!alone(row[0].item) && next < block.size() && !alone(block[next])) {
                PlacedItem more = sized(block[next], m, measures);
                if (used + m.gap + more.rect.width > m.column) break;
                used += m.gap + more.rect.width;
                row.push_back(std::move(more));
                ++next;
            }
            int height = 0;
            for (const PlacedItem& item : row) height = std::max(height, item.rect.height);
            if (y + height > area.y + area.height && y > area.y) {
                ++column;
                y = area.y;
            }
            if (column >= columns) return false;
            int right = columnRight();
            for (PlacedItem& item : row) {
                item.rect.x = right - item.rect.width;
                item.rect.y = y;
                item.rect.height = height;
                right -= item.rect.width + m.gap;
                out.push_back(std::move(item));
            }
            y += height + m.gap / 2;
        }
    }
    return true;
}

}  // namespace

std::vector<UiBlock> gatherBlocks(const Scene& scene, const TextShaper& shaper, bool debug) {
    std::vector<UiBlock> blocks;
    const ScreenView view(scene, debug);
    gather(scene.root, {shaper, view}, blocks, -1);
    return blocks;
}

std::vector<PlacedItem> layOut(const std::vector<UiBlock>& blocks, const Rect& area,
                               LayoutMeasures& measures) {
    const int largest = std::max(12, area.height / 24), smallest = std::max(10, area.height / 60);
    std::vector<PlacedItem> placed;
    for (const float share : {2.0f / 3.0f, 1.0f})
        for (int size = largest; size >= smallest; --size) {
            const Metrics m = metricsFor(size, area.width, measures);
            const int width = static_cast<int>(static_cast<float>(area.width) * share);
            const int columns = std::max(1, (width + m.gap) / (m.column + m.gap));
            placed.clear();
            if (place(blocks, area, columns, m, measures, placed)) return placed;
        }
    return placed;  // the smallest size over the whole screen, with what did not fit left out
}

std::vector<std::string> wrapText(const std::string& text, int width, int size, bool rightToLeft,
                                  LayoutMeasures& measures) {
    if (measures.textWidth(text, size) <= width) return {text};
    std::vector<std::string> words;
    for (size_t at = 0; at <= text.size();) {
        const size_t space = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, space - at));
        at = space + 1;
    }
    if (rightToLeft) std::reverse(words.begin(), words.end());
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        const std::string longer = line.empty() ? word : rightToLeft ? word + " " + line : line + " " + word;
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
