#pragma once
// The document type a markup file names, for the commands that choose its
// schema.

#include <string>
#include <string_view>

namespace vessaro::tool {

// The name of the document-type line, else of the root element; empty when
// the text shows neither. hasDocType tells which.
std::string DocumentTypeName(std::string_view text, bool& hasDocType);

}  // namespace vessaro::tool
