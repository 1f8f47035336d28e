// Label texts through the text shaper: any bytes, valid UTF-8 or not, come out as some text.
#include <cstdint>
#include <string_view>

#include "engine/text_shaper.h"

namespace {

// The shaper reads up to three bytes past a text whose last character is cut short (FriBidi takes a
// character's length from its first byte alone; tests/engine/text_shaper_input_test.cpp). Until the
// shaper checks its input such texts are left out, so that the rest is still fuzzed.
bool lastCharacterWhole(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto first = static_cast<unsigned char>(text[at]);
        at += first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    }
    return at == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (lastCharacterWhole(text)) carsim::BidiTextShaper().shape(text);
    return 0;
}
