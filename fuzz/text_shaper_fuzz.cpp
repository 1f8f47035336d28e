// Label texts through the text shaper: any bytes, valid UTF-8 or not, come out as some text.
#include <cstdint>
#include <string_view>

#include "engine/bidi_text_shaper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const carsim::BidiTextShaper shaper;
    shaper.shape(text, {});
    shaper.shape(text, {.showDiacritics = false, .arabicIndicDigits = true});  // as the native ads ask
    return 0;
}
