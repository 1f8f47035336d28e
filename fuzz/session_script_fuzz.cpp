// Session scripts: the parser answers every text with commands and errors, each on a line the text
// has, and every command it gives has its action; it never throws or crashes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/script.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const carsim::ParsedScript script = carsim::parseScript(text);

    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto onALine = [lines](int line) { return line >= 1 && line <= lines; };
    for (const auto& command : script.commands) {
        if (!onALine(command.line)) fail("a command on line " + std::to_string(command.line));
        if (!command.action) fail("\"" + command.source + "\" parsed without its action");
    }
    for (const auto& error : script.errors)
        if (!onALine(error.line)) fail("an error on line " + std::to_string(error.line));
    return 0;
}
