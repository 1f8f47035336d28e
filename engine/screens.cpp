/*
 * Remembers which screen each scene last had on, switches sibling screens, finds where Back and a
 * cycle's step lead, and lists what a player sees. The memory is keyed by scene name and holds
 * paths, not pointers, so it outlasts the scene's objects: show() writes it and opened() reads it
 * once the scene is built again. For drawing, seenItems() builds one ScreenView, uses it to find
 * the covered table objects, then walks the tree with both.
 */
#include "engine/screens.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace carsim {
namespace {

// A node counts as inside itself, and insideEnd() is one past the last: with order 4 and end 7,
// nodes 4, 5 and 6 are inside.
bool inside(const Node& node, const Node& outer) {
    return outer.order() <= node.order() && node.order() < outer.insideEnd();
}

}  // namespace

void Screens::opened(Scene& scene) const {
    const auto it = shown_.find(scene.name);
    if (it == shown_.end()) return;
    for (const auto& [group, path] : it->second) {
        Node* screen = scene.find(path);
        // A remembered path that no longer leads to a screen is passed over, and its siblings stay
        // as the scene was built.
        if (!screen || !screen->screen() || !screen->parent()) continue;
        for (const auto& sibling : screen->parent()->children())
            if (sibling->screen()) sibling->setOn(sibling.get() == screen);
    }
}

void Screens::show(Scene& scene, Node& screen) {
    if (screen.parent())
        for (const auto& sibling : screen.parent()->children())
            if (sibling->screen() && sibling.get() != &screen) sibling->setOn(false);
    screen.setOn(true);
    shown_[scene.name][screen.parent() ? screen.parent()->path() : ""] = screen.path();
}

Node* Screens::up(const Scene& scene) {
    Node* up = nullptr;
    for (Node* screen : scene.screens)
        if (screen->isActive() && screen->screen()->up) up = screen->screen()->up;
    return up;
}

Node* Screens::neighbour(const Node& cycle, int by) {
    const auto& items = cycle.children();
    if (items.empty()) return nullptr;
    const auto& followed = cycle.cycle()->follows->children();
    // With nothing active in the followed list, the step counts from the first item.
    int current = 0;
    for (size_t i = 0; i < followed.size(); ++i)
        if (followed[i]->isActive()) {
            current = static_cast<int>(i);
            break;
        }
    const int count = static_cast<int>(items.size());
    // The remainder of a negative number is negative or zero in C++, hence the second one: from
    // item 0 of 4 by -1, -1 becomes 3, the last item.
    return items[static_cast<size_t>(((current + by) % count + count) % count)].get();
}

ScreenView::ScreenView(const Scene& scene, bool debug) : debug_(debug) {
    for (const Node* screen : scene.screens) {
        const ScreenPart& part = *screen->screen();
        const auto list = [&](const Node* shown) { listed_.emplace_back(shown, screen->isActive()); };
        for (const Node* shown : part.shows) list(shown);
        for (const Node* kept : part.keeps) list(kept);
        for (const auto& row : part.rows)
            for (const auto& cell : row)
                for (const Node* shown : cell) list(shown);
    }
    std::sort(listed_.begin(), listed_.end());  // an object's entries together, an active screen's last
    // This comes after the sort because hides() searches the list. Once a message is chosen,
    // hides() rejects later ones unless they stand inside it or hold it, so the first in the list
    // otherwise wins.
    for (const Node* message : scene.messages)
        if (message->isActive() && !hides(*message)) message_ = message;
}

bool ScreenView::hidesFromWorld(const Node& node) const {
    if (node.isDebug() && !debug_) return true;
    // The last entry of the object says whether any screen that lists it is active.
    const auto after =
        std::upper_bound(listed_.begin(), listed_.end(), std::pair<const Node*, bool>{&node, true});
    // False sorts before true, so a false last entry means that no screen listing the object is
    // active. If the entry found belongs to another object, no screen lists this one and it stays
    // visible.
    return after != listed_.begin() && std::prev(after)->first == &node && !std::prev(after)->second;
}

bool ScreenView::hides(const Node& node) const {
    if (hidesFromWorld(node)) return true;
    if (node.parent() && node.parent()->cycle()) return true;
    // The objects that hold the message must pass too, or the walks through the tree would stop
    // above it.
    return message_ && !inside(node, *message_) && !inside(*message_, node);
}

bool ScreenView::shows(const Node& node) const {
    if (!node.isActive()) return false;
    for (const Node* at = &node; at; at = at->parent())
        if (hides(*at)) return false;
    return true;
}

std::optional<SeenItem> seenItemOf(const Node& node) {
    if (const InputPart* input = node.inputPart()) return SeenItem{&node, SeenKind::input, input->text()};
    const bool button = node.hasButton();
    // The picture is tested before the text, so a button with a picture comes out as an image.
    if (const ImagePart* image = node.imagePart(); image && !image->picture().empty())
        return SeenItem{&node, SeenKind::image, image->picture()};
    const LabelPart* label = node.labelPart();
    if (!label || label->text().empty()) return std::nullopt;
    return SeenItem{&node, button ? SeenKind::button : SeenKind::label, label->text()};
}

namespace {

// A table cell shows its first drawn object; the ones after it keep their room unseen.
std::unordered_set<const Node*> coveredInCells(const Scene& scene, const ScreenView& view) {
    std::unordered_set<const Node*> covered;
    for (const Node* screen : scene.screens) {
        if (!screen->isActive()) continue;
        for (const auto& row : screen->screen()->rows)
            for (const auto& cell : row) {
                bool filled = false;
                for (const Node* node : cell) {
                    // In a cell of a, b and c where a is off, b fills the cell and c is covered.
                    if (filled)
                        covered.insert(node);
                    else
                        filled = view.shows(*node);
                }
            }
    }
    return covered;
}

void gatherSeen(const Node& parent, const ScreenView& view, const std::unordered_set<const Node*>& covered,
                std::vector<SeenItem>& out) {
    for (const auto& child : parent.children()) {
        // Skipping an object skips all below it, so isOn() is enough here: the walk never enters a
        // parent that is off.
        if (!child->isOn() || view.hides(*child) || covered.contains(child.get())) continue;
        if (std::optional<SeenItem> item = seenItemOf(*child)) out.push_back(*item);
        gatherSeen(*child, view, covered, out);
    }
}

}  // namespace

std::vector<SeenItem> seenItems(const Scene& scene, bool debug) {
    std::vector<SeenItem> items;
    const ScreenView view(scene, debug);
    gatherSeen(scene.root, view, coveredInCells(scene, view), items);
    return items;
}

}  // namespace carsim
