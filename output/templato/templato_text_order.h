#pragma once
// The order of names in Templato's lists: ignoring case, Windows-1252.

#include <string>

#include "foundation/base/ansi_text.h"

namespace vessaro {

struct TTextLess {
    bool operator()(const std::string& a, const std::string& b) const { return AnsiCompareText(a, b) < 0; }
};

}  // namespace vessaro
