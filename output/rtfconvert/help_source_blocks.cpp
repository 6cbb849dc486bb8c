// Text and blocks in RTF: paragraphs, character formatting, sections and
// headings, boxed notes, preformatted text, non-scrolling regions, fonts,
// colours and rules.

#include <algorithm>
#include <cstdint>

#include "foundation/base/ansi_text.h"
#include "foundation/base/int_conversion.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/logger.h"
#include "output/rtf/rtf_writer.h"
#include "output/rtfconvert/help_source_converter.h"
#include "output/rtfconvert/help_source_values.h"
#include "output/styling/html_colors.h"

namespace vessaro {

namespace {

// Handlers write opening control words, let ProcessSubItems write the content, then write what
// closes it. RTF groups keep fonts, sizes and colours from running past an element, while inBox_,
// preformatted_ and sectionDepth_ tell handlers further down what surrounds them. These members
// are put back when the element ends, also on an exception. The writer's paragraph-start flag
// decides whether a block needs a break before it. Fonts and colours are written as numbers from
// the tables of the current file.
enum TBoxKind { kNoteBox, kWarningBox, kTipBox };

// A colour component: 0 when the text is no number, else held to 0..255.
std::uint8_t ComponentValue(const std::string& text) {
    int value = 0;
    if (!TryStrToInt(text, value)) return 0;
    // The value is held before the cast: "300" gives 255 and "-5" gives 0, while a bare cast would
    // turn 300 into 44.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// A number of an attribute, the fallback when it is no number.
int NumberOr(const std::string& text, int fallback) {
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

// An RTF font size parameter: within the 32-bit range whatever the author wrote.
std::int32_t HalfPointsParameter(std::int64_t halfPoints) {
    // Twice the largest int, 4294967294, still fits in 64 bits and is brought down to 2147483647
    // here.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(halfPoints, INT32_MIN, INT32_MAX));
}

// A face name as the font table can write it: the characters that would end
// the table's entry or group are left out.
std::string FontFaceName(const std::string& face) {
    std::string result;
    // "Arial;{x}" becomes "Arialx". A name made up of such characters alone comes back empty,
    // which EP_Font takes as no face given.
    for (const char c : face)
        if (c != ';' && c != '{' && c != '}' && c != '\\') result += c;
    return result;
}

}  // namespace

// Inside a box the paragraph is set off by two line breaks at 8 points (fs16 counts half points)
// instead of a paragraph mark, and the group keeps that size from reaching the text.
void TqsHelp_SGMLHelpSource::EP_P(TSGML_element* element) {
    IqsRTFWriter& writer = Writer();
    if (inBox_) {
        writer.BeginGroup();
        writer.WriteControlWord("fs16");
        writer.WriteControlWord("line");
        writer.WriteControlWord("line");
        writer.EndGroup();
        // The breaks are plain control words, so the flag is set by hand; a heading or block that
        // opens the paragraph then adds no break of its own.
        writer.SetAtParagraphStart(true);
    } else {
        writer.WritePar();
    }
    ProcessSubItems(element);
}

void TqsHelp_SGMLHelpSource::EP_B(TSGML_element* element) {
    Writer().BoldOn();
    ProcessSubItems(element);
    Writer().BoldOff();
}

void TqsHelp_SGMLHelpSource::EP_I(TSGML_element* element) {
    Writer().ItalicOn();
    ProcessSubItems(element);
    Writer().ItalicOff();
}

void TqsHelp_SGMLHelpSource::EP_U(TSGML_element* element) {
    Writer().UnderlineOn();
    ProcessSubItems(element);
    Writer().UnderlineOff();
}

// The nesting depth is the heading level EP_Title uses: a title in a section within a section is
// level 2. ResetForNextFile does not touch the counter, so it must be brought back here even when
// the content throws.
void TqsHelp_SGMLHelpSource::EP_Section(TSGML_element* element) {
    ++sectionDepth_;
    try {
        ProcessSubItems(element);
    } catch (...) {
        --sectionDepth_;
        throw;
    }
    --sectionDepth_;
}

// The parent decides the level: the nesting depth under Section, a fixed 4 under SimpleSection.
// Under another parent this handler writes nothing.
void TqsHelp_SGMLHelpSource::EP_Title(TSGML_element* element) {
    const TSGML_element* parent = element->GetParent();
    if (!parent) {
        Logger().LogBug("Title element without parent element", "TqsHelp_SGMLHelpSource.EP_Title");
        return;
    }
    if (parent->IsNamed("Section"))
        WriteHeading(element, sectionDepth_);
    else if (parent->IsNamed("SimpleSection"))
        WriteHeading(element, 4);
}

void TqsHelp_SGMLHelpSource::WriteHeading(TSGML_element* element, int level) {
    // Both tables hold half points, indexed by level - 1: level 1 has a gap size of 8 points and
    // text of 25.
    static constexpr int kSpacing[] = {16, 13, 10, 7, 6, 5};
    static constexpr int kTextSize[] = {50, 40, 32, 24, 20, 16};
    // Sections can nest deeper than the tables reach. Level 7 would read past their end, so it
    // keeps the size in force and gets no bold.
    const bool sized = level >= 1 && level <= 6;
    IqsRTFWriter& writer = Writer();
    writer.BeginGroup();
    if (!writer.GetAtParagraphStart()) writer.WriteControlWord("line");
    writer.WriteControlWordNumber("f", arialFont_);
    // The gap size must come before the paragraph mark and the text size after it, so that the
    // mark takes the smaller one.
    if (sized) writer.WriteControlWordNumber("fs", kSpacing[level - 1]);
    writer.WritePar();
    if (sized) writer.WriteControlWordNumber("fs", kTextSize[level - 1]);
    if (level >= 1 && level <= 5) writer.BoldOn();
    ProcessSubItems(element);
    writer.WritePar();
    // Closing the group ends font, size and bold together, which is why no BoldOff is needed.
    writer.EndGroup();
}

void TqsHelp_SGMLHelpSource::EP_BH(TSGML_element* element) {
    // The sibling is asked for here, before ProcessSubItems goes into the children.
    const TSGML_Item* next = GetNextSibling();
    IqsRTFWriter& writer = Writer();
    if (!writer.GetAtParagraphStart()) writer.WritePar();
    writer.BoldOn();
    ProcessSubItems(element);
    writer.BoldOff();
    // The kind is tested before the cast, since the sibling may be text and not an element. A list
    // that follows directly gets no line break from here; any other sibling, or none, does.
    const bool listFollows = next && next->GetKind() == kNodeElement &&
                             (static_cast<const TSGML_element*>(next)->IsNamed("OL") ||
                              static_cast<const TSGML_element*>(next)->IsNamed("UL"));
    if (!listFollows) {
        writer.WriteControlWord("line");
        writer.SetAtParagraphStart(true);
    }
}

void TqsHelp_SGMLHelpSource::EP_Note(TSGML_element* element) { WriteBox(element, kNoteBox); }
void TqsHelp_SGMLHelpSource::EP_Warning(TSGML_element* element) { WriteBox(element, kWarningBox); }
void TqsHelp_SGMLHelpSource::EP_Tip(TSGML_element* element) { WriteBox(element, kTipBox); }

// While the content is processed, inBox_ makes EP_P separate paragraphs with line breaks. The
// earlier value is restored rather than false, so a box within a box leaves the outer one still
// marked as a box.
void TqsHelp_SGMLHelpSource::WriteBox(TSGML_element* element, int kind) {
    const bool wasInBox = inBox_;
    inBox_ = true;
    try {
        IqsRTFWriter& writer = Writer();
        writer.BeginGroup();
        if (!writer.GetAtParagraphStart()) writer.WritePar();
        writer.WriteControlWord("ri100");
        writer.WriteControlWord("box");
        if (kind == kWarningBox) {
            // The label has a group of its own so that the warning colour ends with it and the
            // content keeps the normal colour.
            writer.BeginGroup();
            writer.BoldOn();
            writer.WriteControlWordNumber("cf", warningColor_);
            writer.WriteText("Warning");
            writer.BoldOff();
            writer.EndGroup();
        } else {
            writer.BoldOn();
            writer.WriteText(kind == kNoteBox ? "Note" : "Tip");
            writer.BoldOff();
        }
        writer.WriteControlWord("line");
        ProcessSubItems(element);
        // Indent and border belong to the paragraph as a whole, so open text must be ended by its
        // mark before WritePard resets them; otherwise the last paragraph would lose its box.
        if (!writer.GetAtParagraphStart()) writer.WritePar();
        writer.WritePard();
        writer.EndGroup();
    } catch (...) {
        inBox_ = wasInBox;
        throw;
    }
    inBox_ = wasInBox;
}

// ProcessText and ProcessCDataSection read preformatted_ and write line by line while it is set.
// Saving the old value keeps an inner Pre from ending the outer one.
void TqsHelp_SGMLHelpSource::EP_Pre(TSGML_element* element) {
    const bool wasPreformatted = preformatted_;
    preformatted_ = true;
    try {
        IqsRTFWriter& writer = Writer();
        if (!writer.GetAtParagraphStart()) writer.WritePar();
        writer.BeginGroup();
        writer.WriteControlWordNumber("f", codeFont_);
        ProcessSubItems(element);
        writer.EndGroup();
        if (!writer.GetAtParagraphStart()) writer.WritePar();
    } catch (...) {
        preformatted_ = wasPreformatted;
        throw;
    }
    preformatted_ = wasPreformatted;
}

// WinHelp takes paragraphs marked keep-with-next as the non-scrolling region. The paragraph is
// ended inside the group, and the flag set afterwards saves the next block a second break.
void TqsHelp_SGMLHelpSource::EP_NSR(TSGML_element* element) {
    IqsRTFWriter& writer = Writer();
    writer.BeginGroup();
    writer.WriteKeepNext();
    ProcessSubItems(element);
    writer.WriteParPard();
    writer.EndGroup();
    writer.SetAtParagraphStart(true);
}

// The group also bounds a Font or Color element without content, whose setting would otherwise
// last until an outer group ends.
void TqsHelp_SGMLHelpSource::EP_Group(TSGML_element* element) {
    Writer().BeginGroup();
    ProcessSubItems(element);
    Writer().EndGroup();
}

// With content, the settings are enclosed in a group and end with the element. Without content no
// group is opened, so they stay in force for what follows.
void TqsHelp_SGMLHelpSource::EP_Font(TSGML_element* element) {
    IqsRTFWriter& writer = Writer();
    const bool grouped = element->HasSubItems();
    if (grouped) writer.BeginGroup();
    if (const std::string face = FontFaceName(Expanded(ValueOrDefault(*element, "Face"))); !face.empty())
        writer.WriteControlWordNumber("f", fontTable_.GetFontNr(face));
    if (IsGiven(*element, "Size")) {
        // Past a few thousand the size means nothing; held there, the
        // half points cannot overflow.
        const int size = std::clamp(NumberOr(GivenValue(*element, "Size"), 3), -10000, 10000);
        writer.WriteControlWordNumber("fs", FontSizeToHalfPoints(size));
    }
    // Written after Size, so Points wins when both are given. "10" gives fs20, and a text that is
    // no number counts as 12 points, fs24. The doubling is done in 64 bits so that it cannot
    // overflow.
    if (IsGiven(*element, "Points"))
        writer.WriteControlWordNumber(
            "fs", HalfPointsParameter(2 * static_cast<std::int64_t>(NumberOr(GivenValue(*element, "Points"), 12))));
    if (const std::string color = GivenValue(*element, "Color"); !color.empty()) {
        std::uint8_t red = 0, green = 0, blue = 0;
        if (L1HTML_ColorAsSeparateRGB(color, red, green, blue))
            writer.WriteControlWordNumber("cf", colorTable_.GetOrAddColor(red, green, blue));
        else
            Logger().LogDevWarning(
                "Problem with Font.Color element in TqsHelp_SGMLHelpSource.EP_Font: Color = " + color);
    }
    ProcessSubItems(element);
    if (grouped) writer.EndGroup();
}

// A named colour supplies the base and R, G and B each replace their own part: a name standing for
// 255, 0, 0 with B="128" gives 255, 0, 128. Without a known name the base is black.
void TqsHelp_SGMLHelpSource::EP_Color(TSGML_element* element) {
    std::uint8_t red = 0, green = 0, blue = 0;
    if (IsGiven(*element, "Name"))
        if (const TqsHelp_Color* named = colorTable_.FindColor(GivenValue(*element, "Name"))) {
            red = named->Red;
            green = named->Green;
            blue = named->Blue;
        }
    // Being given is what counts, so a component that is no number becomes 0 and does not fall
    // back to the named colour.
    if (IsGiven(*element, "R")) red = ComponentValue(GivenValue(*element, "R"));
    if (IsGiven(*element, "G")) green = ComponentValue(GivenValue(*element, "G"));
    if (IsGiven(*element, "B")) blue = ComponentValue(GivenValue(*element, "B"));
    IqsRTFWriter& writer = Writer();
    const bool grouped = element->HasSubItems();
    if (grouped) writer.BeginGroup();
    writer.WriteControlWordNumber("cf", colorTable_.GetOrAddColor(red, green, blue));
    ProcessSubItems(element);
    if (grouped) writer.EndGroup();
}

// The type is compared without regard to case, and an unknown or empty one gets style 0.
void TqsHelp_SGMLHelpSource::EP_HR(TSGML_element* element) {
    const std::string type = ValueOrDefault(*element, "Type");
    int style = 0;
    if (AnsiSameText(type, "Double"))
        style = 1;
    else if (AnsiSameText(type, "Dotted"))
        style = 2;
    Writer().WriteBorderLine(style);
}

void TqsHelp_SGMLHelpSource::EP_Tab(TSGML_element*) { Writer().WriteControlWord("tab"); }

// Unlike a paragraph mark, this break leaves the paragraph and its formatting in force.
void TqsHelp_SGMLHelpSource::EP_Br(TSGML_element*) { Writer().WriteControlWord("line"); }

}  // namespace vessaro
