/*
 * Exercises a tokenizer that returns the non-empty pieces between separators, one for each
 * NextToken call, and throws when none is left. AllTokens asks HasMoreTokens before each step, so
 * it stops without an exception.
 */
#include "foundation/base/string_tokenizer.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"

namespace vessaro {
namespace {

std::vector<std::string> AllTokens(TqsSimpleStringTokenizer& tokenizer) {
    std::vector<std::string> tokens;
    while (tokenizer.HasMoreTokens()) tokens.push_back(tokenizer.NextToken());
    return tokens;
}

TEST(SimpleStringTokenizer, SkipsRunsOfSeparators) {
    // Pieces are not trimmed: "a, b" yields " b" with its blank.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {",a,,b,", {"a", "b"}},
        {"abc", {"abc"}},
        {"a, b", {"a", " b"}},
        {",,,", {}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        TqsSimpleStringTokenizer tokenizer(text, ',');
        EXPECT_EQ(AllTokens(tokenizer), expected) << text;
    }
}

TEST(SimpleStringTokenizer, NoMoreTokensRaises) {
    TqsSimpleStringTokenizer empty;
    EXPECT_FALSE(empty.HasMoreTokens());
    TqsSimpleStringTokenizer tokenizer(",a,", ',');
    tokenizer.NextToken();
    try {
        // The trailing separator does not produce an empty token, so nothing follows "a".
        tokenizer.NextToken();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TqsSimpleStringTokenizer: No More Tokens.");
    }
}

TEST(SimpleStringTokenizer, SetTextStartsOver) {
    TqsSimpleStringTokenizer tokenizer("a;b", ';');
    tokenizer.NextToken();
    // Drops the pending "b" but keeps the separator given to the constructor.
    tokenizer.SetText(";;c;d");
    EXPECT_EQ(AllTokens(tokenizer), (std::vector<std::string>{"c", "d"}));
}

}  // namespace
}  // namespace vessaro
