#include "objectmodel/ocl/lexer/ocl_keywords.h"

#include <array>

#include "foundation/base/ansi_text.h"
#include "objectmodel/ocl/lexer/ocl_tokens.h"

namespace vessaro {

namespace {

// A perfect hash over 21 slots: (weight of the first letter + weight of the
// last letter + length) mod 21 puts every keyword in a slot of its own.
// Letters that start or end no keyword have no weight: such a word is none.
constexpr int kSlots = 21;

int Weight(char c) {
    switch (LowCaseChar(c)) {
        case 'a': return 17;
        case 'c': return 6;
        case 'd': return 8;
        case 'e': return 20;
        case 'f': return 1;
        case 'i': return 7;
        case 'l': return 14;
        case 'n': return 7;
        case 'o': return 13;
        case 'p': return 18;
        case 'r': return 17;
        case 's': return 8;
        case 't': return 8;
        case 'v': return 4;
        case 'x': return 16;
        default: return -1;
    }
}

int SlotOf(std::string_view word) {
    if (word.empty()) return -1;
    const int first = Weight(word.front());
    const int last = Weight(word.back());
    if (first < 0 || last < 0) return -1;
    return static_cast<int>((static_cast<size_t>(first + last) + word.size()) % kSlots);
}

// The keyword code of each slot (kOCLKeywordCount for the empty one).
const std::array<std::uint8_t, kSlots>& SlotTable() {
    static const std::array<std::uint8_t, kSlots> table = [] {
        std::array<std::uint8_t, kSlots> made{};
        made.fill(kOCLKeywordCount);
        for (std::uint8_t code = 0; code < kOCLKeywordCount; ++code) {
            const int slot = SlotOf(OCLKeywordText(code));
            made[static_cast<size_t>(slot)] = code;
        }
        return made;
    }();
    return table;
}

}  // namespace

bool FindOCLKeyword(std::string_view word, std::uint8_t& code) {
    const int slot = SlotOf(word);
    if (slot < 0) return false;
    const std::uint8_t candidate = SlotTable()[static_cast<size_t>(slot)];
    if (candidate == kOCLKeywordCount || !SameText(word, OCLKeywordText(candidate))) return false;
    code = candidate;
    return true;
}

bool FindOCLCollectionKind(std::string_view word, std::uint8_t& kind) {
    static const char* const kWords[] = {"collection", "sequence", "bag", "set"};
    const std::string lower = LowerCase(word);
    for (std::uint8_t i = 0; i < 4; ++i)
        if (lower == kWords[i]) {
            kind = i;
            return true;
        }
    return false;
}

}  // namespace vessaro
