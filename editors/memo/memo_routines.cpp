// The memo routines of the XML commands.

#include "editors/memo/memo_routines.h"

#include <algorithm>

#include "foundation/base/int_conversion.h"
#include "framework/properties/property_system.h"

namespace vessaro {

void ApplyEditorCharset(TqsSyntaxMemo& memo) {
    const IntfPtr<IQ4XPropertySystem>& system = ThePropertySystem();
    if (!system) return;
    const IntfPtr<IQ4XTypedProperty> property = system->GetGlobalProperties()->FindByName("EditorCharset");
    if (!property || !memo.Font()) return;
    int charset = -1;
    if (!TryStrToInt(property->GetValue(), charset)) charset = -1;
    if (charset == -1) return;
    MemoFont font = *memo.Font();
    font.charset = charset;
    memo.SetFont(font);
}

char CharAtPosition(TqsSyntaxMemo& memo, int position) {
    if (position < 0 || position >= memo.TextLength()) return '\0';
    return memo.GetText()[static_cast<size_t>(position)];
}

int FindCharForward(TqsSyntaxMemo& memo, int position, char character) {
    const std::string text = memo.GetText();
    const size_t found = text.find(character, static_cast<size_t>(std::max(position, 0)));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

bool FindTagAroundPosition(TqsSyntaxMemo& memo, int position, int openCode, int closeCode, int& start, int& end) {
    start = end = -1;
    const std::string text = memo.GetText();
    const int length = static_cast<int>(text.size());
    auto at = [&](int i) { return i >= 0 && i < length ? text[static_cast<size_t>(i)] : '\0'; };
    for (int i = std::min(position, length); i >= 0; --i) {
        if (memo.TokenCodeAt(i) == openCode && at(i) != '/' && at(i + 1) != '/') {
            start = i;
            break;
        }
    }
    if (start < 0) return false;
    for (int i = start; i < length; ++i) {
        if (memo.TokenCodeAt(i) == closeCode && at(i) != '/') {
            end = i;
            break;
        }
    }
    return end >= 0;
}

}  // namespace vessaro
