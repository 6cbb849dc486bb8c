// The grammar preview's handlers.

#include "editors/previews/grammar_preview.h"

#include <charconv>

#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/trace.h"
#include "output/htmlconvert/html_values.h"

namespace vessaro {

namespace {

// The whole text as a number, else the fallback.
int GrammarNumberOr(const std::string& text, int fallback) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text, so "3x" takes the fallback. So do " 3" and "+3",
    // because from_chars skips no blanks and takes no plus sign, and a number too large for an
    // int.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

}  // namespace

void TQSGrammarToHTMLPreviewConverter::RegisterElementProcessors() {
    using C = TQSGrammarToHTMLPreviewConverter;
    RegisterElementProcessor("QSGrammar", [this](TSGML_element* e) { ProcessSubItems(e); });
    RegisterElementProcessor("MetaSymbolRule", &C::EP_MetaSymbolRule);
    RegisterElementProcessor("MetaSymbol", &C::EP_MetaSymbol);
    RegisterElementProcessor("Token", &C::EP_Token);
    RegisterElementProcessor("Literal", &C::EP_Literal);
    RegisterElementProcessor("Group", &C::EP_Group);
    RegisterElementProcessor("List", &C::EP_List);
}

// An empty value gives an empty text without the quotation marks, which ListPart relies on to drop
// a part that names nothing.
std::string TQSGrammarToHTMLPreviewConverter::LiteralText(const std::string& value) {
    if (value.empty()) return {};
    return "\"<Font Color=Green><B>" + HTMLAttributeText(value) + "</B></Font>\"";
}

// The target must match the anchor that EP_MetaSymbolRule writes: "Expr" links to
// "#MetaSymbol_Expr", so the prefix has to change in both places or in neither.
std::string TQSGrammarToHTMLPreviewConverter::MetaSymbolLink(const std::string& name) {
    if (name.empty()) return {};
    const std::string escaped = HTMLAttributeText(name);
    return "<A HREF=\"#MetaSymbol_" + escaped + "\"><B>" + escaped + "</B></A>";
}

// Expects the plain name, as it does the escaping for both target and label itself; a name escaped
// beforehand would be escaped twice.
std::string TQSGrammarToHTMLPreviewConverter::TokenLink(const std::string& name) {
    if (name.empty()) return {};
    const std::string escaped = HTMLAttributeText(name);
    return "<A HREF=\"#Token_" + escaped + "\">" + escaped + "</A>";
}

// Writes the anchor that the links jump to, then the bar with the name, then a second table. That
// table is opened before the children and closed after them, so the whole right side of the rule
// lands in its one cell.
void TQSGrammarToHTMLPreviewConverter::EP_MetaSymbolRule(TSGML_element* element) {
    const std::string name = PreviewAttributeText(element, "Name");
    Write("<br><A Name=MetaSymbol_" + name + "></A>");
    Write("<TABLE BORDER=\"1\" WIDTH=\"50%\" BGCOLOR=\"#000000\"><TR><TD><Font Size=2 Color=White><B>" + name +
          "</B> (Metasymbol Rule)</Font></TD></TR></Table>");
    Write("<table border=\"0\" bgcolor=\"#FFFED9\"  style=\"margin-top: 0; margin-bottom: 10;\"> <tr> <td>");
    ProcessSubItems(element);
    Write("</td></tr></Table><P />");
}

void TQSGrammarToHTMLPreviewConverter::EP_MetaSymbol(TSGML_element* element) {
    TracepaneClient().WriteLine("Processing Metasymbol");
    // The occurrence mark follows the link directly and the blank comes last, so the mark reads as
    // part of this symbol and not of the next one.
    Write(MetaSymbolLink(PreviewAttributeValue(element, "Name")) + PreviewAttributeText(element, "Occur") + " ");
}

void TQSGrammarToHTMLPreviewConverter::EP_Token(TSGML_element* element) {
    TracepaneClient().WriteLine("Processing Token");
    Write(TokenLink(PreviewAttributeValue(element, "Name")) + PreviewAttributeText(element, "Occur") + " ");
}

void TQSGrammarToHTMLPreviewConverter::EP_Literal(TSGML_element* element) {
    Write(LiteralText(PreviewAttributeValue(element, "Value")) + PreviewAttributeText(element, "Occur") + " ");
}

void TQSGrammarToHTMLPreviewConverter::EP_Group(TSGML_element* element) {
    TracepaneClient().WriteLine("Processing Group");
    if (UpperCase(PreviewAttributeValue(element, "BR")) == "YES") Write("<br/>");
    Write("[");
    // Alternatives need a bar between them, so the children are walked here one by one instead of
    // through ProcessSubItems. The comparison ignores case, and a group of another type or of none
    // is written as a plain sequence.
    if (UpperCase(PreviewAttributeValue(element, "type")) == "OR") {
        bool first = true;
        for (int i = 0; i < element->GetSubItemCount(); ++i) {
            TSGML_Item* item = element->GetSubItem(i);
            // Skipping other nodes before the separator is considered keeps white space between
            // the alternatives from producing extra bars. It also makes the cast below valid.
            if (item->GetKind() != kNodeElement) continue;
            if (!first) Write(" | ");
            first = false;
            ProcessElement(static_cast<TSGML_element*>(item));
        }
    } else {
        ProcessSubItems(element);
    }
    Write("]" + PreviewAttributeText(element, "Occur") + " ");
}

// Takes the first of Literal, MetaSymbol and Token that has a value, so a part with both a literal
// and a token shows the literal. The blank is added only to a part that has text, so an absent
// delimiter leaves no gap.
std::string TQSGrammarToHTMLPreviewConverter::ListPart(TSGML_element* list, const std::string& name,
                                                       bool blank) const {
    const TSGML_element* part = list->FindSubElement(name, 1);
    if (!part) return {};
    std::string text;
    if (const std::string literal = PreviewAttributeValue(part, "Literal"); !literal.empty())
        text = LiteralText(literal);
    else if (const std::string symbol = PreviewAttributeValue(part, "MetaSymbol"); !symbol.empty())
        text = MetaSymbolLink(symbol);
    else
        text = TokenLink(PreviewAttributeValue(part, "Token"));
    if (text.empty()) return {};
    return blank ? text + " " : text;
}

void TQSGrammarToHTMLPreviewConverter::EP_List(TSGML_element* element) {
    Write("<Span style=\"background-color:#FFFF00\">");
    Write(ListPart(element, "StartDelimiter", true));
    // A Min that is missing or not a number counts as 0, which makes the list optional.
    const int minimum = GrammarNumberOr(PreviewAttributeValue(element, "Min"), 0);
    std::string maxText = PreviewAttributeValue(element, "Max");
    if (maxText.empty()) maxText = "*";
    // A missing Max has become "*", which is no number and so turns into 1000, as other unreadable
    // text does. Below it matters only whether the maximum is 1 or more than 1.
    const int maximum = GrammarNumberOr(maxText, 1000);
    // With a delimiter the item is written once and then again, behind the delimiter, in a
    // repeated bracket. For the item x and a comma, Min 1 gives x [, x ]* and Min 2 gives x [, x
    // ]+, while Min 0 puts the first form into a further bracket that ends in "]?".
    if (element->FindSubElement("Delimiter", 1)) {
        if (minimum == 0) Write("[");
        Write(ListPart(element, "ListItem", true));
        Write("[");
        Write(ListPart(element, "Delimiter", true));
        Write(ListPart(element, "ListItem", true));
        Write(minimum >= 2 ? "]+" : "]*");
        if (minimum == 0) Write("]?");
    } else {
        // Written without a trailing blank, so that the mark chosen below stands right behind the
        // item.
        Write(ListPart(element, "ListItem", false));
        // Min 0 gives "?" when Max is 1 and "*" otherwise. Min 1 gives "+" when Max is above 1 and
        // no mark when Max is 1, as the item then occurs exactly once.
        if (minimum == 0)
            Write(maximum == 1 ? "?" : "*");
        else if (minimum == 1)
            Write(maximum > 1 ? "+" : "");
        else
            Write("*");
    }
    Write(ListPart(element, "EndDelimiter", true));
    Write("</Span> ");
}

}  // namespace vessaro
