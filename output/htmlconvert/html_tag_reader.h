#pragma once
// Reads an HTML page or contents file back through the markup tokenizer:
// its start tags with their attribute values as written, its text, and the
// problems the tokenizer reports. Checks and the dead-link finder use it.

#include <string>
#include <utility>
#include <vector>

namespace vessaro {

struct THTMLTag {
    std::string Name;
    // Values as written: quotes removed, references unexpanded.
    std::vector<std::pair<std::string, std::string>> Attributes;
    // The value of the attribute of that name (any letter case); empty when
    // there is none.
    std::string Value(const std::string& name) const;
    bool Has(const std::string& name) const;
};

struct THTMLReading {
    std::vector<THTMLTag> Tags;
    // Character data and references, as written, in order.
    std::string Text;
    // The tokenizer's errors; empty for a page read cleanly.
    std::vector<std::string> Problems;
};

// "script" and "style" hold raw text.
THTMLReading ReadHTMLText(const std::string& text, const std::string& sourceName);

// References expanded as an HTML reader would.
std::string ExpandHTMLReferences(const std::string& text);

}  // namespace vessaro
