// Switching between font styles in RTF.

#include "output/colorizers/rtf_font_styles.h"

#include "foundation/base/errors.h"
#include "output/rtf/help_color_table.h"
#include "output/rtf/help_font_table.h"
#include "output/rtf/rtf_writer.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "QS_XMLCodeColorizer";
}

// Starts with no current style, so the first SwitchTo after a binding writes the colour and font
// in full.
void TL0FontStyleState::Bind(IqsRTFWriter* writer, TqsHelp_FontTable* fontTable, TqsHelp_ColorTable* colorTable) {
    QS_ASSERT(writer, kUnit);
    QS_ASSERT(fontTable, kUnit);
    QS_ASSERT(colorTable, kUnit);
    writer_ = writer;
    fontTable_ = fontTable;
    colorTable_ = colorTable;
    current_ = nullptr;
}

// With the writer gone, IsBound is false and a later SwitchTo stops at its assertion instead of
// writing through an old pointer.
void TL0FontStyleState::Unbind() {
    writer_ = nullptr;
    fontTable_ = nullptr;
    colorTable_ = nullptr;
    current_ = nullptr;
}

// A negative number marks the part still to look up. Numbers found once are kept, and they hold
// only for these tables, so a caller that binds to another file must call Unresolve on its styles
// first.
void TL0FontStyleState::Resolve(TL0FontStyle& style) {
    if (style.FontNr < 0) style.FontNr = fontTable_->GetFontNr(style.FontName);
    if (style.Color.Index < 0)
        style.Color.Index = colorTable_->GetOrAddColor(style.Color.Red, style.Color.Green, style.Color.Blue);
}

void TL0FontStyleState::SwitchTo(TL0FontStyle& style) {
    QS_ASSERT(writer_, kUnit);
    Resolve(style);
    // Compares addresses, not contents: a style must stay alive and unchanged while it is the
    // current one.
    if (current_ == &style) return;
    const bool bold = (style.Flags & kFontStyleBold) != 0;
    const bool italic = (style.Flags & kFontStyleItalic) != 0;
    if (!current_) {
        writer_->WriteControlWordNumber("cf", style.Color.Index);
        if (bold) writer_->WriteControlWord("b");
        if (italic) writer_->WriteControlWord("i");
        writer_->WriteControlWordNumber("f", style.FontNr);
    } else {
        const bool wasBold = (current_->Flags & kFontStyleBold) != 0;
        const bool wasItalic = (current_->Flags & kFontStyleItalic) != 0;
        // From a bold style with colour 3 to a plain one with colour 2 in the same font, this
        // writes "\cf2" and "\b0" and no "\f".
        if (current_->Color.Index != style.Color.Index) writer_->WriteControlWordNumber("cf", style.Color.Index);
        if (current_->FontNr != style.FontNr) writer_->WriteControlWordNumber("f", style.FontNr);
        if (bold && !wasBold) writer_->WriteControlWord("b");
        if (italic && !wasItalic) writer_->WriteControlWord("i");
        if (!bold && wasBold) writer_->WriteControlWord("b0");
        if (!italic && wasItalic) writer_->WriteControlWord("i0");
    }
    current_ = &style;
}

}  // namespace vessaro
