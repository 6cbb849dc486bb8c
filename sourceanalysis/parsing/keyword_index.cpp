/*
 * Fills the index completely in the constructor, so that Find can stay const. The weights must be
 * in place before the first word is stored, because Hash reads them.
 */
#include "sourceanalysis/parsing/keyword_index.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

TqsKeywordIndex::TqsKeywordIndex(std::string_view chars, const std::vector<int>& weights, int positionLimit,
                                 const std::vector<std::string>& words)
    : positionLimit_(static_cast<size_t>(std::max(positionLimit, 1))) {
    QS_ASSERT(chars.size() == weights.size(), "QS_KeywordIndex");
    for (size_t i = 0; i < chars.size(); ++i) {
        weights_[static_cast<unsigned char>(UpCaseChar(chars[i]))] = weights[i];
        weights_[static_cast<unsigned char>(LowCaseChar(chars[i]))] = weights[i];
    }
    // As the keyword tables: one slot more than there are words.
    slots_.resize(words.size() + 1);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::int64_t slot = Hash(words[i]);
        // Find looks at one slot only, so two words with the same hash cannot both be stored; the
        // assertion checks that each word's slot exists and is still free.
        QS_ASSERT(slot >= 0 && slot < static_cast<std::int64_t>(slots_.size()) &&
                      slots_[static_cast<size_t>(slot)].word.empty(),
                  "QS_KeywordIndex");
        slots_[static_cast<size_t>(slot)] = {LowerCase(words[i]), static_cast<int>(i)};
    }
}

}  // namespace vessaro
