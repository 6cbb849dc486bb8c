#pragma once
// Text of a project file as the author meant it: entity references
// ("&amp;") and character references ("&#233;", "&#xE9;", written as UTF-8)
// expanded in one pass, so an expanded "&" never starts another reference.
// Unknown or malformed references stay as written.

#include <string>
#include <string_view>

namespace vessaro {

class TSGML_element;

std::string ExpandReferences(std::string_view markup);

// The element's content, and the value of its attribute (empty when not
// given), expanded.
std::string ExpandedText(const TSGML_element& element);
std::string ExpandedAttribute(const TSGML_element& element, const std::string& name);

}  // namespace vessaro
