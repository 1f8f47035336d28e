/*
 * Turns pointer and key events into clicks, focus changes and edits of the focused entry, asking
 * the Ui which item lies under a point. Between events it keeps nodes rather than placed items,
 * because each layout replaces those; forget drops the nodes when the scene changes.
 */
#include "desktop/ui_input.h"

namespace carsim {

void UiInput::hover(SDL_Point at) {
    const PlacedItem* item = ui_.itemAt(at.x, at.y);
    hovered_ = item ? item->item.node : nullptr;
}

void UiInput::press(SDL_FingerID pointer, SDL_Point at) {
    const PlacedItem* item = ui_.itemAt(at.x, at.y);
    // A press on empty space is stored as null, and it also takes the keyboard from the entry that
    // had it.
    down_[pointer] = item ? item->item.node : nullptr;
    if (!item) focus(nullptr);
}

void UiInput::release(SDL_FingerID pointer, SDL_Point at) {
    const auto held = down_.find(pointer);
    const Node* pressed = held == down_.end() ? nullptr : held->second;
    if (held != down_.end()) down_.erase(held);
    const PlacedItem* item = ui_.itemAt(at.x, at.y);
    // Nodes are compared because a layout may have run since the press. Sliding off before letting
    // go therefore cancels the click.
    if (!item || item->item.node != pressed) return;
    if (item->item.kind == ItemKind::input)
        focus(item->item.node);
    else
        actions_.click(*item->item.node);
}

void UiInput::type(const std::string& text) {
    if (focused_ && focused_->isActive()) setText(focused_->input()->text() + text);
}

bool UiInput::key(SDL_Keycode key) {
    if (!focused_) return false;
    if (key == SDLK_BACKSPACE && focused_->isActive() && !focused_->input()->text().empty()) {
        const std::string& text = focused_->input()->text();
        // UTF-8 continuation bytes have the top bits 10. If a 6-byte text ends in a two-byte
        // letter, cut starts at 5, steps back to 4, and four bytes remain.
        size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a whole character
        setText(text.substr(0, cut));
    }
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) focus(nullptr);
    // Even a key that changed nothing counts as the entry's while it has the focus.
    return true;
}

void UiInput::setText(std::string text) {
    focused_->input()->setText(text);
    actions_.typed(*focused_, text);
}

void UiInput::focus(Node* input) {
    focused_ = input;
    if (!input) {
        SDL_StopTextInput();
        return;
    }
    if (const PlacedItem* item = ui_.find(*input)) {
        SDL_Rect near{item->rect.x, item->rect.y, item->rect.width, item->rect.height};
        SDL_SetTextInputRect(&near);  // where an input method shows its candidates
    }
    SDL_StartTextInput();
}

void UiInput::keepFocusOnScreen() {
    if (focused_ && !ui_.find(*focused_)) focus(nullptr);
}

void UiInput::forget() {
    down_.clear();
    hovered_ = nullptr;
    focus(nullptr);
}

UiState UiInput::state() const {
    // Only the mouse's hold is reported as pressed; a finger's hold still clicks on release but
    // does not recolour the button.
    const auto mouse = down_.find(kMouse);
    return {hovered_, mouse == down_.end() ? nullptr : mouse->second, focused_};
}

}  // namespace carsim
