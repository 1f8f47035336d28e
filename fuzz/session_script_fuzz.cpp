// Session scripts: the parser answers every text with commands and errors, each on a line the text
// has; it never throws or crashes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

namespace {

void checkOnALine(const char* what, int line, int lines) {
    if (line >= 1 && line <= lines) return;
    std::fprintf(stderr, "%s on line %d of a script of %d lines\n", what, line, lines);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const carsim::ParsedScript script = carsim::parseScript(text);

    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const auto& command : script.commands) checkOnALine("a command", command.line, lines);
    for (const auto& error : script.errors) checkOnALine("an error", error.line, lines);
    return 0;
}
