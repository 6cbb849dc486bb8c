// XML pieces as HTML.

#include "output/colorizers/html_xml_code_colorizer.h"

#include "foundation/files/writer.h"
#include "foundation/markup/markup_tags.h"
#include "output/colorizers/html_code_colorizer.h"
#include "output/colorizers/html_code_escaping.h"

namespace vessaro {

namespace {

// Writes the pieces of an XML sample as coloured HTML. Code text goes through Text, which escapes
// it and keeps blanks and line breaks visible, while finished HTML goes through WriteMarkup. Both
// share blankWritten_, which remembers that a blank went before, so a run of blanks can stretch
// over several pieces of character data. BeginText clears it for a new text.
constexpr const char* kTagOpen = "<font color=\"blue\"><b>";
constexpr const char* kClose = "</b></font>";

}  // namespace

TqsHTMLXMLCodeColorizer::TqsHTMLXMLCodeColorizer() {
    // The block prefix opens a font and not a PRE, so HTML would fold blanks and line breaks; Text
    // has to replace them.
    SetPrefixes(kHTMLXMLCodeBlockPrefix, kHTMLCodeInlinePrefix);
    SetSuffixes(kHTMLXMLCodeBlockSuffix, kHTMLCodeInlineSuffix);
}

void TqsHTMLXMLCodeColorizer::BeginText() { blankWritten_ = false; }

void TqsHTMLXMLCodeColorizer::WriteMarkup(const std::string& html) {
    blankWritten_ = false;
    Writer().WriteString(html);
}

std::string TqsHTMLXMLCodeColorizer::Text(std::string_view text) {
    std::string html;
    html.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\t': html += "&nbsp;&nbsp;&nbsp;"; break;
            case '\n': html += "<br>"; break;
            case '\r': break;
            case ' ':
                // HTML shows a run of plain blanks as one, so only the first stays plain: "a",
                // three blanks and "b" become "a &nbsp;&nbsp;b".
                html += blankWritten_ ? "&nbsp;" : " ";
                blankWritten_ = true;
                break;
            default:
                AppendCodeForHTML(html, std::string_view(&c, 1));
                blankWritten_ = false;
                break;
        }
    }
    return html;
}

void TqsHTMLXMLCodeColorizer::Comment(const PointerAndLength& text) {
    // Text reads the flag, so it is reset before the content is built; otherwise a blank ending
    // the text before would turn a leading blank of the comment into "&nbsp;".
    blankWritten_ = false;
    const std::string content = Text(PairText(text));
    WriteMarkup("<font color=\"green\"><b>&lt;!--" + content + "--></b></font>");
}

void TqsHTMLXMLCodeColorizer::ProcessingInstruction(const PointerAndLength& target,
                                                    const PointerAndLength& data) {
    blankWritten_ = false;
    const std::string content = Text(PairText(target) + " " + PairText(data));
    WriteMarkup("<font color=\"red\"><b>&lt;?" + content + "?></b></font>");
}

void TqsHTMLXMLCodeColorizer::StartTag(TqsStartTagDuringParsing& tag) {
    std::string html = kTagOpen;
    html += "&lt;" + EscapeCodeForHTML(tag.Name);
    // Attributes interrupt the blue: for a tag a with the attribute b, "<a" is closed, b and its
    // value follow in black, and the blue is opened again for the ">" or "/>".
    if (tag.GetAttributeCount() > 0) {
        html += kClose;
        html += "<font color=\"black\">";
        for (int i = 0; i < tag.GetAttributeCount(); ++i) {
            const TqsAttributeDuringParsing& attribute = tag.GetAttribute(i);
            html += " <b>" + EscapeCodeForHTML(attribute.GetName()) + "</b>=" +
                    EscapeCodeForHTML(attribute.GetQuotedValue());
        }
        html += "</font>";
        html += kTagOpen;
    }
    if (tag.IsEmpty) html += "/";
    html += ">";
    html += kClose;
    WriteMarkup(html);
}

void TqsHTMLXMLCodeColorizer::EndTag(const PointerAndLength& name) {
    WriteMarkup(std::string(kTagOpen) + "&lt;/" + EscapeCodeForHTML(PairText(name)) + ">" + kClose);
}

void TqsHTMLXMLCodeColorizer::CDataSection(const PointerAndLength& text) {
    WriteMarkup("<font color=\"red\"><b>&lt;![CDATA[</b></font>");
    // Only the markers are red; the content keeps the surrounding font. Writing the opening marker
    // has already reset blankWritten_, so the content starts a new run of blanks.
    const std::string content = Text(PairText(text));
    Writer().WriteString(content);
    WriteMarkup("<font color=\"red\"><b>]]&gt;</b></font>");
}

void TqsHTMLXMLCodeColorizer::CharacterData(const PointerAndLength& text) {
    Writer().WriteString(Text(PairText(text)));
}

void TqsHTMLXMLCodeColorizer::EntityReference(const PointerAndLength& name) {
    // The reference is put together again and then escaped, not resolved: the name amp is written
    // as "&amp;amp;" and shows as "&amp;".
    Writer().WriteString(Text("&" + PairText(name) + ";"));
}

void TqsHTMLXMLCodeColorizer::CharacterReference(const PointerAndLength& body) {
    Writer().WriteString(Text("&#" + PairText(body) + ";"));
}

void TqsHTMLXMLCodeColorizer::LiteralMarkupChar(bool isLessThan) {
    Writer().WriteString(Text(isLessThan ? "<" : "&"));
}

}  // namespace vessaro
