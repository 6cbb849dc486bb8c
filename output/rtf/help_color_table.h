#pragma once
// The colours of one RTF file: named colours of colour definitions and the
// unnamed ones met in the text, indexed in the order they are registered and
// written as the file's colour table (index 0 is the first colour, "\cf0").

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"

namespace vessaro {

struct TqsHelp_Color {
    std::string Name;  // empty for an unnamed colour
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    int Index = 0;
};

class TqsHelp_ColorTable {
public:
    // A name registered already, or an empty name, is a precondition violation.
    void RegisterColorDef(const std::string& name, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // -1 for a name not registered (ignoring case).
    int GetColorIndex(const std::string& name) const;
    // Nil for a name not registered.
    const TqsHelp_Color* FindColor(const std::string& name) const;
    // The first colour of these components, added unnamed when there is none.
    int GetOrAddColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    int Count() const { return static_cast<int>(colors_.size()); }
    void Clear();
    // "{\colortbl\red0\green196\blue0;...}" in index order.
    std::string GetRTF() const;

private:
    int Add(const std::string& name, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    std::vector<TqsHelp_Color> colors_;
    // "r g b" to the first index of those components.
    std::map<std::string, int> byComponents_;
    struct TNameLess {
        bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
    };
    std::map<std::string, int, TNameLess> byName_;
};

}  // namespace vessaro
