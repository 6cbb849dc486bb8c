#pragma once
// The fonts of one RTF file: numbered in the order they are registered, from
// 0, and written as the file's font table.

#include <map>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"

namespace vessaro {

class TqsHelp_FontTable {
public:
    // Registering a font that is there already does nothing. An empty name
    // is a precondition violation.
    void RegisterFont(const std::string& name);
    // The font's number; a font not yet registered is registered first.
    int GetFontNr(const std::string& name);
    int Count() const { return static_cast<int>(fonts_.size()); }
    void Clear();
    // "{\fonttbl{\f0\fswiss Arial;}...}": every font of the swiss family.
    std::string GetRTF() const;

private:
    std::vector<std::string> fonts_;
    struct TNameLess {
        bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
    };
    std::map<std::string, int, TNameLess> numbers_;
};

// An HTML font size 1 to 7 in RTF half points (sizes below 1 give 6 points,
// above 7 five times the size).
int FontSizeToHalfPoints(int htmlSize);

}  // namespace vessaro
