#pragma once
// Text metrics that need no font: 7 units a character (a byte), 13 high.
// Tests and the command-line tool measure with them, so their figures are
// the same on every machine.

#include <string_view>

#include "foundation/base/canvas.h"

namespace vessaro {

class TFixedTextMetrics : public ITextMetrics {
public:
    static constexpr int kCharacterWidth = 7;
    static constexpr int kHeight = 13;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view) const override { return kHeight; }
};

}  // namespace vessaro
