/*
 * Turns plain text into escaped character data and attribute values into quoted ones. Escape and
 * Enclose are the shared steps, one replacing characters and the other adding a quote at both
 * ends. Escaping is not repeatable: a second pass turns "&lt;" into "&amp;lt;".
 */
#include "foundation/documents/markup_escaping.h"

namespace vessaro {

namespace {

// Replacements only lengthen the text, so the reserved size is a lower bound and the string may
// still grow.
std::string Escape(std::string_view text, bool quotes) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': result += "&amp;"; break;
            case '<': result += "&lt;"; break;
            case '"':
                if (quotes) {
                    result += "&quot;";
                    break;
                }
                // With quotes false a '"' lands here and is copied unchanged.
                [[fallthrough]];
            default: result += c;
        }
    }
    return result;
}

std::string Enclose(char quote, std::string_view value) {
    std::string result(1, quote);
    result += value;
    result += quote;
    return result;
}

}  // namespace

std::string EscapeCharacterData(std::string_view text) { return Escape(text, false); }

std::string EscapeMarkupText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': result += "&amp;"; break;
            case '<': result += "&lt;"; break;
            case '>': result += "&gt;"; break;
            case '"': result += "&quot;"; break;
            default: result += c;
        }
    }
    return result;
}

std::string QuoteAttributeValueMinimal(std::string_view value) {
    if (value.find('"') == std::string_view::npos) return Enclose('"', value);
    if (value.find('\'') == std::string_view::npos) return Enclose('\'', value);
    // Reached only when the value holds both kinds of quotes: a"b'c becomes "a&quot;b'c".
    std::string result = "\"";
    for (char c : value) {
        if (c == '"')
            result += "&quot;";
        else
            result += c;
    }
    return result + '"';
}

// Escaping must come before enclosing, or the enclosing quotes would become "&quot;" too.
std::string QuoteAndEscapeAttributeValue(std::string_view value) { return Enclose('"', Escape(value, true)); }

std::string QuoteAttributeValue(std::string_view value) {
    // A lone quote character is not a quoted value: it gets quoted like any other.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return std::string(value);
    return Enclose(value.find('"') == std::string_view::npos ? '"' : '\'', value);
}

}  // namespace vessaro
