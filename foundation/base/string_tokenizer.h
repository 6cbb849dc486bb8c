#pragma once
// Splits one string at a separator character; runs of separators count as
// one and never give empty tokens.

#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class TqsSimpleStringTokenizer : public TObject {
public:
    // No text: no tokens.
    TqsSimpleStringTokenizer() = default;
    TqsSimpleStringTokenizer(std::string text, char separator);

    void SetText(std::string text);
    bool HasMoreTokens() const { return position_ <= length_; }
    // Raises Exception when there are no more tokens.
    std::string NextToken();

private:
    void SkipSeparators();

    std::string text_;
    char separator_ = ' ';
    int position_ = 1;
    int length_ = 0;
    int tokenStart_ = 1;
};

}  // namespace vessaro
