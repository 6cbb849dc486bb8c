// XML pieces as RTF in their styles.

#include "output/colorizers/rtf_xml_code_colorizer.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/markup/markup_tags.h"
#include "output/rtf/help_font_table.h"
#include "output/rtf/rtf_writer.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "QS_XMLCodeColorizer";

// Leaves the font number and colour index at -1, so the style takes its table entries when it is
// first switched to after a binding.
TL0FontStyle CodeStyle(std::uint8_t red, std::uint8_t green, std::uint8_t blue, bool bold) {
    TL0FontStyle style;
    style.FontName = kCodeFontName;
    style.Flags = bold ? kFontStyleBold : 0;
    style.Color.Red = red;
    style.Color.Green = green;
    style.Color.Blue = blue;
    return style;
}

// Every line break (CR LF, CR or LF) as LF, the one the RTF writer turns into
// a line break.
std::string WithLineFeeds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result += text[i];
            continue;
        }
        result += '\n';
        // Skips the LF of a CR LF pair, so "a\r\nb" gives one line feed while "a\r\rb" gives two.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return result;
}

}  // namespace

// The styles are indexed by TStyle. Their order here does not decide the colour indexes, which
// follow the order of first use. Text and attribute values look the same but are separate entries,
// so a switch between them writes nothing.
TqsRTFXMLCodeColorizer::TqsRTFXMLCodeColorizer() {
    styles_[kText] = CodeStyle(0, 0, 0, false);
    styles_[kTag] = CodeStyle(0, 0, 255, true);
    styles_[kAttributeName] = CodeStyle(0, 0, 0, true);
    styles_[kAttributeValue] = CodeStyle(0, 0, 0, false);
    styles_[kComment] = CodeStyle(0, 128, 0, true);
    styles_[kProcessingInstruction] = CodeStyle(255, 0, 255, true);
    styles_[kCData] = CodeStyle(255, 0, 0, true);
    // The first suffix closes a block and the second an inline piece. Each ends the group that the
    // matching prefix set in Bind opened.
    SetSuffixes("\\line}", "}");
}

// The assertions come before anything is changed, so a refused call leaves an earlier binding as
// it was. A second Bind needs no Unbind between.
void TqsRTFXMLCodeColorizer::Bind(IntfPtr<IqsWriter> writer, TqsHelp_FontTable* fontTable,
                                  TqsHelp_ColorTable* colorTable) {
    auto* rtf = dynamic_cast<IqsRTFWriter*>(writer.get());
    QS_ASSERT(rtf, kUnit);
    QS_ASSERT(fontTable && colorTable, kUnit);
    state_.Bind(rtf, fontTable, colorTable);
    // Numbers taken from the previous file's tables could point at other fonts or colours in this
    // one.
    for (TL0FontStyle& style : styles_) style.Unresolve();
    rtfWriter_ = rtf;
    // The inline prefix holds the font number, so it has to be built anew for each file: "{\f2 "
    // where the code font is number 2.
    SetPrefixes("\\line{", "{\\f" + std::to_string(fontTable->GetFontNr(kCodeFontName)) + " ");
    TqsXMLCodeColorizer::Bind(std::move(writer), fontTable, colorTable);
}

// The plain writer pointers are cleared first, so none is left dangling should the base class drop
// the last reference.
void TqsRTFXMLCodeColorizer::Unbind() {
    state_.Unbind();
    rtfWriter_ = nullptr;
    TqsXMLCodeColorizer::Unbind();
}

IqsRTFWriter& TqsRTFXMLCodeColorizer::RTFWriter() {
    QS_ASSERT(rtfWriter_, kUnit);
    return *rtfWriter_;
}

void TqsRTFXMLCodeColorizer::BeginText() {
    // The prefix opened a group: no style is in force in it yet.
    state_.ResetCurrent();
    // CharacterData writes white space without choosing a style, so one must be in force from the
    // start.
    state_.SwitchTo(styles_[kText]);
}

// The switch comes first because its control words apply to the text after them. Two pieces in the
// same style in a row, such as "<br" and "/>", come out joined as "<br/>".
void TqsRTFXMLCodeColorizer::Write(TStyle style, const std::string& text) {
    state_.SwitchTo(styles_[style]);
    RTFWriter().WriteTextLines(WithLineFeeds(text));
}

void TqsRTFXMLCodeColorizer::Comment(const PointerAndLength& text) {
    Write(kComment, "<!--" + PairText(text) + "-->");
}

void TqsRTFXMLCodeColorizer::ProcessingInstruction(const PointerAndLength& target,
                                                   const PointerAndLength& data) {
    // The blank is written even with empty data: the target "pi" alone gives "<?pi ?>".
    Write(kProcessingInstruction, "<?" + PairText(target) + " " + PairText(data) + "?>");
}

// Rebuilds the tag from its parts: one blank goes before each attribute, whatever white space or
// line break separated them in the source.
void TqsRTFXMLCodeColorizer::StartTag(TqsStartTagDuringParsing& tag) {
    Write(kTag, "<" + tag.Name);
    for (int i = 0; i < tag.GetAttributeCount(); ++i) {
        const TqsAttributeDuringParsing& attribute = tag.GetAttribute(i);
        Write(kAttributeName, " " + attribute.GetName() + "=");
        Write(kAttributeValue, attribute.GetQuotedValue());
    }
    Write(kTag, tag.IsEmpty ? "/>" : ">");
}

void TqsRTFXMLCodeColorizer::EndTag(const PointerAndLength& name) { Write(kTag, "</" + PairText(name) + ">"); }

void TqsRTFXMLCodeColorizer::CDataSection(const PointerAndLength& text) {
    Write(kCData, "<![CDATA[");
    Write(kText, PairText(text));
    Write(kCData, "]]>");
}

void TqsRTFXMLCodeColorizer::CharacterData(const PointerAndLength& text) {
    const std::string data = PairText(text);
    // White space shows no colour, so it stays in the style in force. In "<a>\r\n  </a>" both tags
    // then share one switch to the tag style.
    if (IsWhiteSpaceOnly(data))
        RTFWriter().WriteTextLines(WithLineFeeds(data));
    else
        Write(kText, data);
}

// The reference is put back in its source form, not decoded, since the reader is to see the code.
void TqsRTFXMLCodeColorizer::EntityReference(const PointerAndLength& name) {
    Write(kText, "&" + PairText(name) + ";");
}

void TqsRTFXMLCodeColorizer::CharacterReference(const PointerAndLength& body) {
    Write(kText, "&#" + PairText(body) + ";");
}

void TqsRTFXMLCodeColorizer::LiteralMarkupChar(bool isLessThan) { Write(kText, isLessThan ? "<" : "&"); }

}  // namespace vessaro
