#include "engine/screen_items.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/screens.h"

namespace carsim {
namespace {

// What names and shapes an item: the scene's number and the shaper.
struct Source {
    long long number;
    const TextShaper& shaper;
};

UiItem itemFor(const Node& node, long long number, ItemKind kind, std::string text, bool clickable) {
    UiItem item;
    item.id = {number, node.order()};
    item.kind = kind;
    item.text = std::move(text);
    item.clickable = clickable;
    item.muted = node.isMuted();
    item.swatch = node.swatch();
    return item;
}

// What an object shows (seenItemOf), clickable when it is a button or an entry. A button with
// neither text nor picture (an ad's part before the ad came) shows nothing and so cannot be clicked.
std::optional<UiItem> itemOf(const Node& node, const Source& source) {
    const std::optional<SeenItem> seen = seenItemOf(node);
    if (!seen) return std::nullopt;
    switch (seen->kind) {
        case SeenKind::input: {
            UiItem item = itemFor(node, source.number, ItemKind::input,
                                  source.shaper.shape(seen->text, ShapeOptions{}), true);
            item.typed = seen->text;
            return item;
        }
        case SeenKind::image:
            return itemFor(node, source.number, ItemKind::image, std::string(seen->text), node.hasButton());
        case SeenKind::button:
            return itemFor(node, source.number, ItemKind::button, std::string(seen->text), true);
        default:
            return itemFor(node, source.number, ItemKind::text, std::string(seen->text), false);
    }
}

// The room an object keeps while it shows nothing: its item, or an empty one of its kind, not drawn.
UiItem roomOf(const Node& node, const Source& source, bool visible) {
    if (std::optional<UiItem> item = itemOf(node, source)) {
        item->shown = visible;
        return *item;
    }
    const ItemKind kind = node.imagePart()   ? ItemKind::image
                          : node.hasButton() ? ItemKind::button
                                             : ItemKind::text;
    UiItem empty = itemFor(node, source.number, kind, "", false);
    empty.shown = false;
    return empty;
}

// What the active screens lay out in tables and keep rooms for.
struct Gathering {
    Source source;
    const ScreenView& view;
    std::vector<const ScreenPart*> tables;
    std::unordered_map<const Node*, size_t> tableOf;  // an object in a table → the table
    std::vector<bool> laid;                           // the table is in the blocks already
    std::unordered_set<const Node*> kept;

    Gathering(const Scene& scene, Source s, const ScreenView& v) : source(s), view(v) {
        for (const Node* screen : scene.screens) {
            if (!screen->isActive()) continue;
            const ScreenPart& part = *screen->screen();
            kept.insert(part.keeps.begin(), part.keeps.end());
            if (part.rows.empty()) continue;
            for (const auto& row : part.rows)
                for (const auto& cell : row)
                    for (const Node* node : cell) tableOf.emplace(node, tables.size());
            tables.push_back(&part);
        }
        laid.assign(tables.size(), false);
    }
    bool drawn(const Node& node) const { return node.isOn() && !view.hides(node); }
    bool visible(const Node& node) const { return view.shows(node); }
};

// A table's items: every object of every cell keeps its room; the first drawn one of a cell shows.
UiBlock tableOf(const ScreenPart& part, const Gathering& g) {
    UiBlock block;
    for (size_t r = 0; r < part.rows.size(); ++r)
        for (size_t c = 0; c < part.rows[r].size(); ++c) {
            bool filled = false;
            for (Node* node : part.rows[r][c]) {
                UiItem item = roomOf(*node, g.source, !filled && g.visible(*node));
                item.heading = item.kind == ItemKind::text && !node->children().empty();  // a column's title
                filled |= item.shown;
                item.clickable &= item.shown;
                item.row = static_cast<int>(r);
                item.cell = static_cast<int>(c);
                block.push_back(std::move(item));
            }
        }
    return block;
}

// Whether it holds something to lay out: a drawn item, a kept room or a table.
bool holdsItems(const Node& node, const Gathering& g) {
    for (const auto& child : node.children())
        if (g.kept.contains(child.get()) || g.tableOf.contains(child.get()) ||
            (g.drawn(*child) && (seenItemOf(*child) || holdsItems(*child, g))))
            return true;
    return false;
}

// The items directly inside `parent` join the block `current` (a new one when it is -1); an object
// that holds items of its own makes blocks of them, and the items after it start a new block. A table
// comes where its first object stands; a kept object takes a block of its own, drawn or not.
void gather(const Node& parent, Gathering& g, std::vector<UiBlock>& blocks, int current) {
    for (const auto& child : parent.children()) {
        if (const auto table = g.tableOf.find(child.get()); table != g.tableOf.end()) {
            if (!g.laid[table->second]) blocks.push_back(tableOf(*g.tables[table->second], g));
            g.laid[table->second] = true;
            current = -1;
            if (g.drawn(*child)) gather(*child, g, blocks, -1);
            continue;
        }
        if (g.kept.contains(child.get())) {
            UiItem item = roomOf(*child, g.source, g.visible(*child));
            item.kept = true;
            item.clickable &= item.shown;
            blocks.push_back({std::move(item)});
            current = -1;
            continue;
        }
        if (!g.drawn(*child)) continue;
        std::optional<UiItem> item = itemOf(*child, g.source);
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

}  // namespace

std::vector<UiBlock> gatherBlocks(const Scene& scene, long long number, const TextShaper& shaper,
                                  bool debug) {
    std::vector<UiBlock> blocks;
    const ScreenView view(scene, debug);
    Gathering gathering(scene, {number, shaper}, view);
    gather(scene.root, gathering, blocks, -1);
    return blocks;
}

Node* objectAt(Scene& scene, size_t object) {
    // Each object's place comes before those inside it, which run to its insideEnd().
    for (Node* at = &scene.root; at->order() <= object && object < at->insideEnd();) {
        if (at->order() == object) return at;
        Node* next = nullptr;
        for (const auto& child : at->children())
            if (child->order() <= object && object < child->insideEnd()) next = child.get();
        if (!next) break;
        at = next;
    }
    return nullptr;
}

}  // namespace carsim
