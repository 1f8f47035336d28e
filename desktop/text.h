#pragma once
// Text on screen, by SDL2_ttf: one font (DejaVu Sans, which covers the Arabic presentation forms that
// Persian labels are stored in) at the sizes the layout asks for, and the rendered texts as textures.
// Texts are drawn as they stand, left to right, with no reordering: they are stored already shaped and
// in visual order.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "desktop/gl.h"

namespace carsim {

// The font every label is drawn in, from Debian's fonts-dejavu-core.
inline constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Fonts {
public:
    // Throws std::runtime_error naming the file when it cannot be opened.
    explicit Fonts(std::filesystem::path file = kFontFile);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font& at(int size);  // opened once per size
    int width(std::string_view text, int size);
    int lineHeight(int size) { return TTF_FontLineSkip(&at(size)); }
    bool provides(char32_t character) { return TTF_GlyphIsProvided32(&at(16), character) != 0; }
    // The text drawn in white on transparent pixels; null for an empty text.
    SDL_Surface* render(std::string_view text, int size);

private:
    std::filesystem::path file_;
    std::map<int, TTF_Font*> fonts_;
    std::map<int, std::map<std::string, int, std::less<>>> widths_;  // by size, then text
    size_t widthsKept_ = 0;
};

struct TextTexture {
    GLuint id = 0;
    int width = 0, height = 0;
};

// The textures of the texts drawn lately: a text that stays on screen is rendered once; one that has
// not been drawn for a while (a clock's older second) is let go.
class TextTextures {
public:
    explicit TextTextures(Fonts& fonts) : fonts_(fonts) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    const TextTexture& get(const std::string& text, int size);
    void endFrame();

private:
    struct Kept {
        TextTexture texture;
        long long lastUsed = 0;
    };
    Fonts& fonts_;
    std::map<std::pair<std::string, int>, Kept> kept_;
    long long frame_ = 0;
};

// The characters of a UTF-8 text (an invalid byte reads as U+FFFD).
std::u32string characters(std::string_view utf8);

// True when the text holds right-to-left letters (Hebrew, Arabic and their presentation forms).
bool isRightToLeft(std::string_view utf8);

}  // namespace carsim
