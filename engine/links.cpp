/*
 * Decides whether a link may be handed to the system, by its characters and then by its scheme,
 * and words the refusal from the same list of schemes it checks against.
 */
#include "engine/links.h"

#include <algorithm>
#include <cctype>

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
    if (std::any_of(link.begin(), link.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; }))
        return "a link cannot hold spaces or control characters";
    // Schemes are not case-sensitive; a scheme with nothing after it opens nothing.
    const size_t colon = link.find(':');
    // For "http:" the colon is at 4 and the size is 5, so 4 + 1 < 5 fails and the link is refused.
    if (colon != std::string_view::npos && colon + 1 < link.size() && isOpenableScheme(link.substr(0, colon)))
        return "";
    return "\"" + std::string(link) + "\" is not an " + schemesText() + " link";
}

}  // namespace carsim
