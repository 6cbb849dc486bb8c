/*
 * Writes nested lists as nested RTF groups. The two Begin methods fill a list record and hand it
 * to PushList, which opens the group with its indents; ListItem then writes the marker and a tab,
 * the caller writes the item's text, and EndList closes the group. Each record keeps its own
 * writer and number, so an outer list counts on after an inner one ends.
 */
#include "output/rtf/rtf_list_builder.h"

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "output/rtf/help_font_table.h"
#include "output/rtf/rtf_writer.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1RTFListBuilder";

std::string TwoHexDigits(int code) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(code >> 4) & 15], kDigits[code & 15]};
}

}  // namespace

TL1RTFListBuilder::TL1RTFListBuilder(TqsHelp_FontTable& fontTable) : fontTable_(fontTable) {}

TL1RTFListBuilder::~TL1RTFListBuilder() = default;

void TL1RTFListBuilder::BeginNumberedList(int startNumber, IqsRTFWriter* writer) {
    QS_ASSERT(writer, kUnit);
    auto list = std::make_unique<TL1RTFList>();
    list->Numbered = true;
    list->NextNumber = startNumber;
    PushList(std::move(list), writer);
}

void TL1RTFListBuilder::BeginBulletList(const std::string& bulletText, IqsRTFWriter* writer) {
    QS_ASSERT(writer, kUnit);
    auto list = std::make_unique<TL1RTFList>();
    int code = 0;
    // A code beyond one byte cannot be written as a character of the font.
    if (TryStrToInt(bulletText, code) && code >= 0 && code <= 255) list->BulletCode = code;
    // The default 183 becomes "B7": 183 >> 4 is 11, 183 & 15 is 7.
    list->BulletHex = TwoHexDigits(list->BulletCode);
    PushList(std::move(list), writer);
}

void TL1RTFListBuilder::PushList(std::unique_ptr<TL1RTFList> list, IqsRTFWriter* writer) {
    list->Writer = writer;
    lists_.push_back(std::move(list));
    TL1RTFList& pushed = *lists_.back();
    // Depth already counts the list just pushed: 420 twips for the outermost, 840 for one inside
    // it.
    pushed.Indent = Depth() * kIndentPerLevel;
    pushed.IndentText = std::to_string(pushed.Indent);
    WriteListParagraphFormat(pushed);
}

void TL1RTFListBuilder::WriteIndents(const TL1RTFList& list) {
    IqsRTFWriter& writer = *list.Writer;
    // The first line hangs back by the full left indent, and the tab stop brings the text after
    // the marker in line with the wrapped lines.
    writer.WriteControlWord("fi-" + list.IndentText);
    writer.WriteControlWord("li" + list.IndentText);
    writer.WriteControlWord("tx" + list.IndentText);
}

void TL1RTFListBuilder::WriteListParagraphFormat(const TL1RTFList& list) {
    // -1 means not looked up yet, the state Reset brings back.
    if (bulletFont_ < 0) bulletFont_ = fontTable_.GetFontNr("Symbol");
    list.Writer->BeginGroup();
    list.Writer->WriteControlWord("par");
    WriteIndents(list);
}

void TL1RTFListBuilder::ListItem() {
    QS_ASSERT(!lists_.empty(), kUnit);
    TL1RTFList& list = *lists_.back();
    QS_ASSERT(list.Writer, kUnit);
    IqsRTFWriter& writer = *list.Writer;
    // The first item uses the paragraph opened with the list. Later ones start their own, and
    // \pard drops the indents, so they are written again.
    if (list.FirstItemWritten) {
        writer.WriteControlWord("par");
        writer.WriteControlWord("pard");
        writer.WriteControlWord("sa50");
        writer.WriteControlWord("sb50");
        WriteIndents(list);
    }
    list.FirstItemWritten = true;
    if (list.Numbered) {
        writer.WriteText(" " + std::to_string(list.NextNumber) + ".");
        ++list.NextNumber;
    } else {
        // The group confines the font change to the bullet.
        writer.BeginGroup();
        writer.WriteControlWordNumber("f", bulletFont_);
        writer.WriteControlWord("'" + list.BulletHex);
        writer.EndGroup();
    }
    writer.WriteControlWord("tab");
}

void TL1RTFListBuilder::EndList() {
    QS_ASSERT(!lists_.empty(), kUnit);
    IqsRTFWriter& writer = *lists_.back()->Writer;
    writer.WriteControlWord("par");
    writer.WriteControlWord("pard");
    writer.EndGroup();
    lists_.pop_back();
}

void TL1RTFListBuilder::Reset() {
    lists_.clear();
    bulletFont_ = -1;
}

}  // namespace vessaro
