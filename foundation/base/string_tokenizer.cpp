/*
 * Walks one string with a position that counts from 1 and, between calls, rests on the start of a
 * token or past the end.
 */
#include "foundation/base/string_tokenizer.h"

#include "foundation/base/errors.h"

namespace vessaro {

TqsSimpleStringTokenizer::TqsSimpleStringTokenizer(std::string text, char separator) : separator_(separator) {
    SetText(std::move(text));
}

void TqsSimpleStringTokenizer::SetText(std::string text) {
    text_ = std::move(text);
    length_ = static_cast<int>(text_.size());
    position_ = 1;
    SkipSeparators();
}

void TqsSimpleStringTokenizer::SkipSeparators() {
    while (position_ <= length_ && text_[static_cast<size_t>(position_ - 1)] == separator_) ++position_;
}

std::string TqsSimpleStringTokenizer::NextToken() {
    if (!HasMoreTokens()) throw Exception("TqsSimpleStringTokenizer: No More Tokens.");
    tokenStart_ = position_;
    while (position_ <= length_ && text_[static_cast<size_t>(position_ - 1)] != separator_) ++position_;
    std::string token = text_.substr(static_cast<size_t>(tokenStart_ - 1), static_cast<size_t>(position_ - tokenStart_));
    // Skipping ahead now keeps HasMoreTokens exact: in "a,,b," the first call moves from 1 to 4,
    // the second past the end.
    SkipSeparators();
    return token;
}

}  // namespace vessaro
