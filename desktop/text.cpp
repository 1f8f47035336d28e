/*
 * Measures and renders texts in one of two fonts, opened at a size when first needed.
 * `TextTextures` asks `Fonts` for a surface, uploads it and keeps the texture under its text and
 * size; `get` stamps the entry with the current frame and `endFrame` moves that count on, so it
 * belongs once after a frame's drawing. The functions at the end decode UTF-8 and look for
 * right-to-left letters.
 */
#include "desktop/text.h"

#include <stdexcept>

#include "engine/code_points.h"

namespace carsim {

Fonts::Fonts(std::filesystem::path file, std::filesystem::path fallback)
    : files_{std::move(file), std::move(fallback)} {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    open(0, 16);  // fails now, not in the middle of a frame, when a font is missing
    open(1, 16);
}

Fonts::~Fonts() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font& Fonts::open(int which, int size) {
    auto found = fonts_.find({which, size});
    if (found != fonts_.end()) return *found->second;
    const std::filesystem::path& file = files_[which];
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font)
        throw std::runtime_error("cannot open the font " + file.string() + " (" + TTF_GetError() +
                                 "): bash scripts/setup installs it");
    // The texts are in visual order already: no reordering of any kind.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    // With a Latin script the shaper does not try to join the Arabic letters again.
    TTF_SetFontScriptName(font, "Latn");
    return *fonts_.emplace(std::pair(which, size), font).first->second;
}

// Glyphs are looked up at size 16, open since the constructor, as coverage does not depend on
// size. The fallback is taken even when it lacks the character too.
TTF_Font& Fonts::at(int size, std::string_view text) {
    // A text the first font cannot draw whole is drawn in the fallback.
    const bool missing = anyCodePoint(text, [&](char32_t c) { return !hasGlyph(0, c); });
    return open(missing ? 1 : 0, size);
}

int Fonts::width(std::string_view text, int size) {
    if (text.empty()) return 0;
    auto& ofSize = widths_[size];
    auto found = ofSize.find(text);
    if (found != ofSize.end()) return found->second;
    // The count spans all sizes. Clearing destroys the map `ofSize` refers to, hence the fresh
    // `widths_[size]` below.
    if (++widthsKept_ > 20000) {  // clocks and counters make new texts all the time
        widths_.clear();
        widthsKept_ = 0;
    }
    int width = 0, height = 0;
    TTF_SizeUTF8(&at(size, text), std::string(text).c_str(), &width, &height);
    widths_[size].emplace(std::string(text), width);
    return width;
}

// The caller frees the surface; a failed rendering or conversion gives null too.
SDL_Surface* Fonts::render(std::string_view text, int size) {
    if (text.empty()) return nullptr;
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(&at(size, text), std::string(text).c_str(), {255, 255, 255, 255});
    if (!drawn) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    return rgba;
}

TextTextures::~TextTextures() {
    for (auto& [key, kept] : kept_) glDeleteTextures(1, &kept.texture.id);
}

const TextTexture& TextTextures::get(const std::string& text, int size) {
    auto [at, added] = kept_.try_emplace({text, size});
    at->second.lastUsed = frame_;
    if (!added) return at->second.texture;
    SDL_Surface* surface = fonts_.render(text, size);
    // The entry stays with id 0 and no size, so a text that gave no surface is not tried again
    // while in use; OpenGL ignores the later deletion of texture 0.
    if (!surface) return at->second.texture;
    TextTexture& texture = at->second.texture;
    texture.width = surface->w;
    texture.height = surface->h;
    texture.id = textureFrom(*surface);
    SDL_FreeSurface(surface);
    return texture;
}

void TextTextures::endFrame() {
    ++frame_;
    std::erase_if(kept_, [this](auto& entry) {
        // A text last drawn in frame 10 goes at the end of frame 129, when the count reaches 130.
        if (frame_ - entry.second.lastUsed < 120) return false;
        glDeleteTextures(1, &entry.second.texture.id);
        return true;
    });
}

std::u32string characters(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // A stray continuation byte or a character cut off by the end costs one byte, and decoding
        // resumes at the next.
        if (length == 0 || i + static_cast<size_t>(length) > utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits: D9 85 has length 2, D9 & 1F = 19, then 19 << 6 | 05 =
        // U+0645.
        char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

bool isRightToLeft(std::string_view utf8) {
    for (char32_t c : characters(utf8))
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    return false;
}

}  // namespace carsim
