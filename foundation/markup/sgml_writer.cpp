/*
 * Writes tags and escaped text through the indenting byte collector it derives from. The methods
 * that open an element raise the indent level after the start tag, and those that close one lower
 * it before the end tag. Calls must therefore be paired by the caller, since no stack of open
 * names is kept here.
 */
#include "foundation/markup/sgml_writer.h"

#include "foundation/base/errors.h"
#include "foundation/documents/markup_escaping.h"

namespace vessaro {

void TqsSGMLWriter::WriteDocType(std::string_view name) {
    WriteIndentedLine("<!DOCTYPE " + std::string(name) + ">");
}

void TqsSGMLWriter::StartTag(std::string_view name, const std::vector<std::string>& namesAndValues) {
    // Checked before anything is written, so an odd list leaves no partial tag; it also keeps i +
    // 1 in range below.
    if (namesAndValues.size() % 2 != 0)
        RaisePreconditionViolated("TqsSGMLWriter.StartTag", "AttriubteNameAndValues must have even strings.");
    WriteIndented("<" + std::string(name));
    for (std::size_t i = 0; i < namesAndValues.size(); i += 2) {
        const std::string& value = namesAndValues[i + 1];
        if (value.empty()) continue;
        WriteString(" " + namesAndValues[i] + "=" + QuoteAndEscapeAttributeValue(value));
    }
    WriteString(">");
}

void TqsSGMLWriter::StartTagLine(std::string_view name, const std::vector<std::string>& namesAndValues) {
    StartTag(name, namesAndValues);
    WriteString("\r\n");
}

void TqsSGMLWriter::OpenElement(std::string_view name, const std::vector<std::string>& namesAndValues) {
    StartTagLine(name, namesAndValues);
    Indent();
}

void TqsSGMLWriter::WriteStartTag(std::string_view name) { WriteIndented("<" + std::string(name) + ">"); }

// Pairs with CloseElementInline: the tags stay on the line of their content, while items indented
// in between sit one level deeper.
void TqsSGMLWriter::OpenElementInline(std::string_view name) {
    WriteStartTag(name);
    Indent();
}

void TqsSGMLWriter::WriteEndTag(std::string_view name) { WriteString("</" + std::string(name) + ">"); }

void TqsSGMLWriter::CloseElementInline(std::string_view name) {
    Unindent();
    WriteEndTag(name);
}

void TqsSGMLWriter::CloseElement(std::string_view name) {
    // The level drops first, so that the end tag is indented like its start tag.
    Unindent();
    WriteString("\r\n");
    WriteIndentedLine("</" + std::string(name) + ">");
}

void TqsSGMLWriter::WriteText(std::string_view text) { WriteString(EscapeCharacterData(text)); }

}  // namespace vessaro
