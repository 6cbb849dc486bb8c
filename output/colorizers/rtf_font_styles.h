#pragma once
// Font styles of coloured RTF: a font, bold and italic flags and a colour,
// resolved against the font and colour tables of the RTF file, and the state
// that switches from one style to the next by writing only what differs.

#include <cstdint>
#include <string>

namespace vessaro {

class IqsRTFWriter;
class TqsHelp_FontTable;
class TqsHelp_ColorTable;

struct TL0Color {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    int Index = -1;  // in the colour table; -1 until resolved
};

inline constexpr int kFontStyleBold = 1;
inline constexpr int kFontStyleItalic = 2;

struct TL0FontStyle {
    std::string FontName;
    int FontNr = -1;  // in the font table; -1 until resolved
    int Flags = 0;    // kFontStyleBold, kFontStyleItalic
    TL0Color Color;

    void Unresolve() {
        FontNr = -1;
        Color.Index = -1;
    }
};

class TL0FontStyleState {
public:
    // All three are required (assertions) and must outlive the binding.
    void Bind(IqsRTFWriter* writer, TqsHelp_FontTable* fontTable, TqsHelp_ColorTable* colorTable);
    void Unbind();
    bool IsBound() const { return writer_ != nullptr; }
    // Forgets the current style (a new RTF group starts from none).
    void ResetCurrent() { current_ = nullptr; }
    // Resolves the style when needed and writes what differs from the
    // current one: with none, "\cf", the set flags and "\f".
    void SwitchTo(TL0FontStyle& style);

private:
    void Resolve(TL0FontStyle& style);

    const TL0FontStyle* current_ = nullptr;
    IqsRTFWriter* writer_ = nullptr;
    TqsHelp_FontTable* fontTable_ = nullptr;
    TqsHelp_ColorTable* colorTable_ = nullptr;
};

}  // namespace vessaro
