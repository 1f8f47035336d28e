#pragma once
#include <string>
#include <string_view>

namespace carsim {

// What the shaper does besides joining and ordering; the defaults keep every character of the text.
struct ShapeOptions {
    // false: the Arabic vowel and reading marks (fatha, kasra, shadda, sukun…) are left out.
    bool showDiacritics = true;
    // true: the digits 0–9 come out as the Arabic-Indic digits U+0660–U+0669.
    bool arabicIndicDigits = false;
};

// Turns logical-order Persian text into the shaped, visual-order text that labels show as it stands:
// Arabic presentation forms, right to left reversed, no filler characters.
class TextShaper {
public:
    virtual ~TextShaper() = default;
    virtual std::string shape(std::string_view logical, ShapeOptions options) const = 0;
};

}  // namespace carsim
