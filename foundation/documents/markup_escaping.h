#pragma once
// Quoting of attribute values and escaping of character data for the markup
// the system writes.

#include <string>
#include <string_view>

namespace vessaro {

// "&" as "&amp;" and "<" as "&lt;"; everything else unchanged.
std::string EscapeCharacterData(std::string_view text);

// "&", "<", ">" and '"' as their entity references; everything else
// unchanged: plain text safe in character data and in quoted attributes.
std::string EscapeMarkupText(std::string_view text);

// Encloses the value in quotes that it does not contain: double quotes, else
// single quotes; holding both, double quotes with each '"' as "&quot;".
// Nothing else is escaped.
std::string QuoteAttributeValueMinimal(std::string_view value);

// Double quotes, with '"', "&" and "<" escaped.
std::string QuoteAndEscapeAttributeValue(std::string_view value);

// A value already enclosed in a pair of equal quote characters stays as it is;
// otherwise it is enclosed in double quotes, or in single quotes when it holds
// a double quote. Nothing inside is escaped.
std::string QuoteAttributeValue(std::string_view value);

}  // namespace vessaro
