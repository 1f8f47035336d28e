/*
 * Turns pointer and keyboard events into clicks, focus changes and edits of the focused entry. A
 * press notes the id under the pointer, and the release acts if the same id is there again: an
 * entry takes the keyboard, anything else is reported as a click. Ids are kept rather than
 * pointers because the placed items are rebuilt with each layout.
 */
#include "desktop/ui_input.h"

namespace carsim {
namespace {

std::optional<ItemId> idOf(const PlacedItem* item) {
    return item ? std::optional(item->item.id) : std::nullopt;
}

}  // namespace

void UiInput::hover(SDL_Point at) {
    hovered_ = idOf(ui_.itemAt(at.x, at.y));
}

void UiInput::press(SDL_FingerID pointer, SDL_Point at) {
    const PlacedItem* item = ui_.itemAt(at.x, at.y);
    down_[pointer] = idOf(item);
    // A press beside all items takes the keyboard away at once; a press on one leaves it until the
    // release decides.
    if (!item) focus(nullptr);
}

void UiInput::release(SDL_FingerID pointer, SDL_Point at) {
    const auto held = down_.find(pointer);
    // No id of a placed item has a negative scene, so the default id stands for "nothing held".
    ItemId pressed;
    if (held != down_.end()) {
        pressed = held->second.value_or(ItemId{});
        // The hold ends here, before the checks below can return, whether or not a click comes of
        // it.
        down_.erase(held);
    }
    const PlacedItem* item = ui_.itemAt(at.x, at.y);
    if (!item || pressed.scene < 0 || !(item->item.id == pressed)) return;
    if (item->item.kind == ItemKind::input)
        focus(item);
    else
        actions_.click(item->item.id);
}

void UiInput::type(const std::string& text) {
    if (focused_) setText(text_ + text);
}

bool UiInput::key(SDL_Keycode key) {
    if (!focused_) return false;
    if (key == SDLK_BACKSPACE && !text_.empty()) {
        size_t cut = text_.size() - 1;
        // UTF-8 continuation bytes have the top bits 10, so the cut steps back to the character's
        // first byte. For the bytes 61 D9 85 it goes from 2 to 1 and leaves 61.
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
            --cut;  // a whole character
        setText(text_.substr(0, cut));
    }
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) focus(nullptr);
    // Swallows keys that edit nothing too, so typing does not drive the game.
    return true;
}

// Needs a focused entry, which both callers check. A refused text leaves the old one standing.
void UiInput::setText(std::string text) {
    if (actions_.typed(*focused_, text)) text_ = std::move(text);
}

void UiInput::focus(const PlacedItem* input) {
    focused_ = idOf(input);
    if (!input) {
        SDL_StopTextInput();
        return;
    }
    // Typing appends to this copy, so it has to start from what the entry already holds.
    text_ = input->item.typed;
    SDL_Rect near{input->rect.x, input->rect.y, input->rect.width, input->rect.height};
    SDL_SetTextInputRect(&near);  // where an input method shows its candidates
    SDL_StartTextInput();
}

void UiInput::keepFocusOnScreen() {
    if (!focused_) return;
    if (const PlacedItem* item = ui_.find(*focused_))
        text_ = item->item.typed;
    else
        focus(nullptr);
}

void UiInput::forget() {
    down_.clear();
    hovered_ = std::nullopt;
    focus(nullptr);
}

UiState UiInput::state() const {
    const auto mouse = down_.find(kMouse);
    // Fingers' presses are left out: the state has room for one pressed item, and it is the
    // mouse's.
    return {hovered_, mouse == down_.end() ? std::nullopt : mouse->second, focused_};
}

}  // namespace carsim
