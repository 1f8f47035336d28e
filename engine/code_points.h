#pragma once
// The code points of UTF-8 text, for the checks that look at characters (links, the font a label
// needs). A byte that starts no character counts as itself, so a stray C1 byte is seen too; the
// text shaper decodes strictly on its own, with U+FFFD for damage.
#include <cstddef>
#include <string_view>

namespace carsim {

// Calls visit(c) for each code point until it returns true; says whether one did.
template <typename Visit>
bool anyCodePoint(std::string_view text, Visit&& visit) {
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t length = byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (visit(c)) return true;
        i += length;
    }
    return false;
}

}  // namespace carsim
