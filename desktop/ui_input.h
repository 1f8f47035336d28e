#pragma once
// The player's hands on the labels and buttons: the mouse and fingers pressing and releasing over them
// (a click is a press and a release over the same button or entry, as on a phone's screen), and typing
// into the entry that a click gave the keyboard. Items are named by their ids, so one that went away
// (with its scene or its screen) is simply no longer found.
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "desktop/ui.h"

namespace carsim {

class UiInput {
public:
    struct Actions {
        std::function<void(ItemId button)> click;
        // The entry's whole new text; false when the entry took none (it went away).
        std::function<bool(ItemId input, const std::string& text)> typed;
    };
    UiInput(Ui& ui, Actions actions) : ui_(ui), actions_(std::move(actions)) {}

    // `pointer` is the mouse (kMouse) or a finger; `at` in the window's pixels.
    void hover(SDL_Point at);
    void press(SDL_FingerID pointer, SDL_Point at);
    void release(SDL_FingerID pointer, SDL_Point at);
    void type(const std::string& text);
    // A key while an entry has the keyboard: true when it was the entry's (it then drives nothing).
    bool key(SDL_Keycode key);

    // After a frame's layout: an entry that went away loses the keyboard, one still there has its
    // text as the frame left it.
    void keepFocusOnScreen();
    // Nothing held, pointed at or typed into any more.
    void forget();
    UiState state() const;

    static constexpr SDL_FingerID kMouse = -1;  // fingers have ids of their own

private:
    void focus(const PlacedItem* input);
    void setText(std::string text);

    Ui& ui_;
    Actions actions_;
    std::map<SDL_FingerID, std::optional<ItemId>> down_;  // what each pointer holds down
    std::optional<ItemId> hovered_, focused_;
    std::string text_;  // the focused entry's text as typed
};

}  // namespace carsim
