#pragma once
// A simple tag writer for SGML-style documents such as the program log. Lines
// end with CR LF; indented items start with the indent string.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/byte_collector.h"

namespace vessaro {

class TqsSGMLWriter : public TqsByteCollectorWithIndentHandling {
public:
    // The indented line "<!DOCTYPE name>".
    void WriteDocType(std::string_view name);
    // Indented "<name a="v" ...>" without a line end; attributes with empty
    // values are left out, the others are plain text written in double
    // quotes with '"', "&" and "<" escaped, so any value reads back as it
    // was. namesAndValues holds name, value, name, value...
    void StartTag(std::string_view name, const std::vector<std::string>& namesAndValues);
    void StartTagLine(std::string_view name, const std::vector<std::string>& namesAndValues);
    // StartTagLine, then one level in.
    void OpenElement(std::string_view name, const std::vector<std::string>& namesAndValues);
    // Indented "<name>" without a line end.
    void WriteStartTag(std::string_view name);
    void OpenElementInline(std::string_view name);
    // "</name>", not indented, no line end.
    void WriteEndTag(std::string_view name);
    void CloseElementInline(std::string_view name);
    // One level out, a line break, then the indented line "</name>".
    void CloseElement(std::string_view name);
    // Element content, with "&" and "<" escaped.
    void WriteText(std::string_view text);
};

}  // namespace vessaro
