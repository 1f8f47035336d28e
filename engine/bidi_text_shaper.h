#pragma once
// The platform's text shaper: logical-order Persian text to the shaped, visual-order text that labels
// show as it stands (Arabic presentation forms, right to left reversed), by GNU FriBidi.
// A lam-alef ligature comes without the filler character that FriBidi leaves beside it, so a
// shaped text holds only what is seen.
// Text that is not well-formed UTF-8 still shapes: each byte that starts no well-formed sequence
// becomes U+FFFD, the replacement character, as a label would rather show than go blank.
#include "platform/text_shaper.h"

namespace carsim {

class BidiTextShaper final : public TextShaper {
public:
    std::string shape(std::string_view logical, ShapeOptions options) const override;
};

}  // namespace carsim
