#pragma once
// Text on screen, by SDL2_ttf: a font made for Persian (Nazli), which covers the Arabic presentation
// forms that Persian labels are stored in, with DejaVu Sans for a text holding a character it lacks,
// at the sizes the layout asks for; and the rendered texts as textures.
// Texts are drawn as they stand, left to right, with no reordering: they are stored already shaped and
// in visual order.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "desktop/gl.h"

namespace carsim {

// The labels' font, from Debian's fonts-farsiweb, and the fallback, from fonts-dejavu-core.
inline constexpr const char* kFontFile = "/usr/share/fonts/truetype/farsiweb/nazli.ttf";
inline constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Fonts {
public:
    // Throws std::runtime_error naming the file when it cannot be opened.
    explicit Fonts(std::filesystem::path file = kFontFile,
                   std::filesystem::path fallback = kFallbackFontFile);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font a text is drawn in: the first one that has every character of it; opened once per size.
    TTF_Font& at(int size, std::string_view text = {});
    int width(std::string_view text, int size);
    int lineHeight(int size) {
        return std::max(TTF_FontLineSkip(&open(0, size)), TTF_FontLineSkip(&open(1, size)));
    }
    bool provides(char32_t character) { return hasGlyph(0, character) || hasGlyph(1, character); }
    // The text drawn in white on transparent pixels; null for an empty text.
    SDL_Surface* render(std::string_view text, int size);

private:
    TTF_Font& open(int which, int size);
    bool hasGlyph(int which, char32_t character) {
        return TTF_GlyphIsProvided32(&open(which, 16), character) != 0;
    }

    std::filesystem::path files_[2];
    std::map<std::pair<int, int>, TTF_Font*> fonts_;                 // by font, then size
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
