/*
 * Numbers fonts by their place in a vector, with a map from name to number beside it, so that a
 * repeated name, whatever its case, gets its first number back and GetRTF writes the same numbers.
 */
#include "output/rtf/help_font_table.h"

#include "foundation/base/errors.h"
#include "output/styling/html_font_sizes.h"

namespace vessaro {

void TqsHelp_FontTable::RegisterFont(const std::string& name) { GetFontNr(name); }

int TqsHelp_FontTable::GetFontNr(const std::string& name) {
    if (name.empty()) RaisePreconditionViolated("TqsHelp_FontTable.GetFontNr", "Fontface: " + name + " not registered");
    const auto found = numbers_.find(name);
    if (found != numbers_.end()) return found->second;
    // Taken before the push, so it is the position the new font gets: 0 for the first.
    const int number = Count();
    fonts_.push_back(name);
    numbers_.emplace(name, number);
    return number;
}

void TqsHelp_FontTable::Clear() {
    fonts_.clear();
    numbers_.clear();
}

std::string TqsHelp_FontTable::GetRTF() const {
    std::string rtf = "{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) rtf += "{\\f" + std::to_string(i) + "\\fswiss " + fonts_[i] + ";}";
    return rtf + "}";
}

int FontSizeToHalfPoints(int htmlSize) { return 2 * HTMLFontSizeToPoints(htmlSize); }

}  // namespace vessaro
