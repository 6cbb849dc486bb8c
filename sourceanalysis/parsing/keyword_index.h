#pragma once
// An immutable keyword look-up for the lexer's hot path: the same perfect
// hash as the keyword tables (first character and the one at position
// min(length, P), plus the length), one comparison ignoring ASCII case,
// no virtual call, no copy of the word and no state, so every thread may
// share one index.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

class TqsKeywordIndex {
public:
    // chars[i] weighs weights[i] in either ASCII case; words[i] (lower case)
    // has the id i and lands in the slot of its hash.
    TqsKeywordIndex(std::string_view chars, const std::vector<int>& weights, int positionLimit,
                    const std::vector<std::string>& words);

    // The id of the word in any ASCII letter case, or -1.
    int Find(std::string_view word) const {
        const std::int64_t slot = Hash(word);
        if (slot < 0 || slot >= static_cast<std::int64_t>(slots_.size())) return -1;
        const Slot& candidate = slots_[static_cast<size_t>(slot)];
        if (candidate.word.size() != word.size()) return -1;
        for (size_t i = 0; i < word.size(); ++i)
            if (LowerAscii(word[i]) != candidate.word[i]) return -1;
        return candidate.id;
    }

private:
    struct Slot {
        std::string word;  // lower case; empty for a free slot
        int id = -1;
    };

    static char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
    std::int64_t Hash(std::string_view word) const {
        if (word.empty()) return 0;
        const size_t position = word.size() < positionLimit_ ? word.size() : positionLimit_;
        return static_cast<std::int64_t>(word.size()) + Weight(word.front()) + Weight(word[position - 1]);
    }
    int Weight(char c) const { return weights_[static_cast<unsigned char>(c)]; }

    std::array<int, 256> weights_{};
    size_t positionLimit_;
    std::vector<Slot> slots_;
};

}  // namespace vessaro
