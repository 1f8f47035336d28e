#include "engine/links.h"

#include <algorithm>
#include <cctype>

#include "engine/code_points.h"

namespace carsim {
namespace {

constexpr std::string_view kOpenableSchemes[] = {"http", "https", "myket"};

bool isOpenableScheme(std::string_view scheme) {
    return std::any_of(std::begin(kOpenableSchemes), std::end(kOpenableSchemes), [&](std::string_view known) {
        // Only the given scheme is lowered, so the list itself must stay in lower case. Lengths
        // are compared too: "httpx" does not pass as "http".
        return std::equal(scheme.begin(), scheme.end(), known.begin(), known.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

// A space or a control character of Unicode's (no-break and line separators among them): each would
// end the link or hide a second word in it where it is handed on.
bool isSpaceOrControl(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Any code point of the text a space or a control character (a stray C1 byte among them).
bool holdsSpaceOrControl(std::string_view text) {
    return anyCodePoint(text, isSpaceOrControl);
}

// "http, https or myket", from the one list.
std::string schemesText() {
    std::string text;
    const size_t count = std::size(kOpenableSchemes);
    for (size_t i = 0; i < count; ++i)
        text += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::string(kOpenableSchemes[i]);
    return text;
}

}  // namespace

std::string linkRefusal(std::string_view link) {
    if (holdsSpaceOrControl(link)) return "a link cannot hold spaces or control characters";
    // Schemes are not case-sensitive; a scheme with nothing after it opens nothing.
    const size_t colon = link.find(':');
    if (colon != std::string_view::npos && colon + 1 < link.size() && isOpenableScheme(link.substr(0, colon)))
        return "";
    return "\"" + std::string(link) + "\" is not an " + schemesText() + " link";
}

}  // namespace carsim
