/*
 * Turns tokens, string lists and processing messages into plain strings, so that a lexer test can
 * compare a whole result with one literal and a failure prints readable text.
 */
#pragma once
// Describes lexer tokens compactly for table-driven expectations:
// "Identifier[a]", "SpecialCharPair2[:=]", "ReservedWord4[BEGIN]".

#include <string>
#include <string_view>
#include <vector>

#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/parsing/delphi_tokens.h"

namespace vessaro::testing_support {

inline std::string Describe(const TqsDelphiToken& token) {
    std::string name = token.GetClassName();
    // With position 0, rfind can match only at the very start, so the same letters further inside
    // a class name stay.
    for (std::string_view prefix : {"TqsDelphiToken_", "TDelphiToken_"})
        if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    // The number comes from a cast to the token's type, so a token of none of these three types is
    // shown without one.
    if (auto* word = dynamic_cast<const TDelphiToken_ReservedWord*>(&token)) name += std::to_string(word->Id());
    if (auto* word = dynamic_cast<const TDelphiToken_Directive*>(&token)) name += std::to_string(word->Id());
    if (auto* pair = dynamic_cast<const TDelphiToken_SpecialCharPair*>(&token)) name += std::to_string(pair->PairId());
    return name + "[" + token.GetText() + "]";
}

inline std::string Join(const std::vector<std::string>& parts) {
    std::string result;
    // The space depends on the text gathered so far, so leading empty parts leave no space.
    for (const std::string& part : parts) result += (result.empty() ? "" : " ") + part;
    return result;
}

// "<kind> <offset>+<length> <text>" for each message.
inline std::vector<std::string> MessageLines(IqsProcessingMessages* messages) {
    std::vector<std::string> lines;
    for (int i = 0; i < messages->Count(); ++i) {
        IntfPtr<IqsProcessingMessage> m = messages->GetMessage(i);
        lines.push_back(std::to_string(m->GetKind()) + " " + std::to_string(m->GetOffset()) + "+" +
                        std::to_string(m->GetLength()) + " " + m->GetText());
    }
    return lines;
}

}  // namespace vessaro::testing_support
