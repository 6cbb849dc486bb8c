/*
 * Collects the messages of a parsing run in order of arrival and hands out sorted copies by kind.
 * Counts go on after storing stops, so they can exceed the messages kept.
 */
#include "output/parsingkit/message_holder.h"

#include <algorithm>

#include "foundation/base/errors.h"

namespace vessaro {

void TqsMessageHolder::Add(std::uint8_t kind, std::int32_t startOffset, std::int32_t endOffset,
                           const std::string& text) {
    // The kind is used as an index into the three counts, so 0 to 2 are valid.
    QS_ASSERT(kind < counts_.size(), "QSMessageHolder");
    ++counts_[kind];
    const int errors = counts_[kParsingMessageError];
    // Error 99 keeps its own text, error 100 is stored with the limit text, and error 101 is only
    // counted.
    if (errors > kMaximumErrors) return;
    messages_.push_back({startOffset, endOffset, kind, errors == kMaximumErrors ? kMaximumReachedText : text});
}

int TqsMessageHolder::GetMessageCount(std::uint8_t kind) const { return kind < counts_.size() ? counts_[kind] : 0; }

std::vector<TqsParsingMessage> TqsMessageHolder::GetSortedMessages(ParsingMessageKinds kinds) const {
    std::vector<TqsParsingMessage> result;
    for (const TqsParsingMessage& message : messages_)
        if (kinds & ParsingMessageKind(message.kind)) result.push_back(message);
    // A stable sort keeps messages at the same offset in the order they were added.
    std::stable_sort(result.begin(), result.end(), [](const TqsParsingMessage& a, const TqsParsingMessage& b) {
        return a.startOffset < b.startOffset;
    });
    return result;
}

void TqsMessageHolder::Reset() {
    counts_ = {};
    messages_.clear();
}

}  // namespace vessaro
