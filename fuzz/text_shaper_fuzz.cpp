// Label texts through the text shaper: any bytes, valid UTF-8 or not, come out as some text.
#include <cstdint>
#include <string_view>

#include "engine/text_shaper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    carsim::BidiTextShaper().shape(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
