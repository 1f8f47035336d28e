#include "engine/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace carsim {
namespace {

char folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits (a letter put in, left out, changed, or two swapped) from a to b; a case change costs nothing.
size_t distance(std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
                folded(a[i - 2]) == folded(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string nearestName(std::string_view wrong, const std::vector<std::string>& known) {
    // A third of the name may be wrong, and at least one letter of a short one.
    const size_t most = std::max<size_t>(1, wrong.size() / 3);
    std::string best;
    size_t bestDistance = most + 1;
    for (const std::string& name : known) {
        if (name == wrong) continue;
        const size_t length = std::max(name.size(), wrong.size()) - std::min(name.size(), wrong.size());
        if (length >= bestDistance) continue;
        if (const size_t d = distance(wrong, name); d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    }
    return best;
}

std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known) {
    const std::string near = nearestName(wrong, known);
    return near.empty() ? "" : " (did you mean \"" + near + "\"?)";
}

}  // namespace carsim
