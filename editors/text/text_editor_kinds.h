#pragma once
// The five language kinds of the text editors: identity, extensions,
// colouring script and word wrap.

#include <string>
#include <vector>

namespace vessaro {

struct TextEditorKind {
    int kind;
    const char* guid;
    const char* caption;
    const char* name;
    std::vector<std::string> extensions;  // lower case, without the dot
    const char* scriptName;
    bool wordWrap;
};

// Kinds 0 to 4: Pascal, Basic, Java, C/C++, HTML.
const TextEditorKind& TextEditorKindOf(int kind);
// The order in which the add-ins register: Java, C/C++, Basic, Pascal, HTML.
const std::vector<int>& TextEditorRegistrationOrder();

}  // namespace vessaro
