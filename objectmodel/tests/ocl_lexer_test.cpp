// The OCL tokenizer: token kinds, offsets and texts, keywords, numbers,
// comments, strings, lexical errors, and UTF-16 files.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/int_conversion.h"
#include "foundation/tests/scratch_directory.h"
#include "objectmodel/ocl/lexer/ocl_keywords.h"
#include "objectmodel/ocl/lexer/ocl_syntax_problem.h"
#include "objectmodel/ocl/lexer/ocl_tokenizer.h"

namespace vessaro {
namespace {

// Every token as "<kind name> <offset> <display text>", joined by " | ".
std::string Tokens(IQ4X_OCLTokenizer& tokenizer) {
    // Reads until NextToken gives null at the end of the text. Kind, offset and text are copied
    // out before the next call, because that call may refill the same token object.
    std::string result;
    while (TQ4X_OCLToken* token = tokenizer.NextToken()) {
        if (!result.empty()) result += " | ";
        result += OCLTokenKindName(token->GetKind()) + " " + std::to_string(token->GetOffset()) + " " +
                  token->GetText();
    }
    return result;
}

std::string Tokens(const std::string& text) {
    // A new tokenizer for each text keeps one row from affecting another.
    const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
    tokenizer->SetText(text);
    return Tokens(*tokenizer);
}

// "<offset>:<length> <message>" of the syntax problem the text raises.
std::string ProblemOf(const std::string& text) {
    try {
        Tokens(text);
    } catch (const EQ4XSyntaxProblem& e) {
        // Offset and length count 16-bit units of the text, not bytes.
        return std::to_string(e.Offset()) + ":" + std::to_string(e.Length()) + " " + e.Message();
    }
    return "(no problem)";
}

TEST(OclLexer, TokensHaveTheirKindsOffsetsAndTexts) {
    // Offsets show where each token starts, so gaps tell what it swallowed. In "x -- rest\r\ny"
    // the comment runs from 2 over nine characters, line end included, and y follows at 11. In
    // "1..5" the number takes the first dot with it: one dot is left at 2 and ".." is not formed,
    // as it is in "a..b". A doubled quote splits a string into two tokens, at 0 and 4. "- -" stays
    // two minus signs, since only adjacent ones open a comment. In the emoji row the two quotes
    // and two units make 4, where the space begins.
    struct Row {
        const char* text;
        const char* tokens;
    } rows[] = {
        {"a->b", "[identifier] 0 a | -> 1 -> | [identifier] 3 b"},
        {"x--y", "[identifier] 0 x | [comment] 1 --y"},
        {"x -- rest\r\ny", "[identifier] 0 x | [whitespace] 1   | [comment] 2 -- rest\r\n | [identifier] 11 y"},
        {"- -", "- 0 - | [whitespace] 1   | - 2 -"},
        {"1..5", "[integer] 0 1 | . 2 . | [integer] 3 5"},
        {"2.50", "[real] 0 2.50"},
        {"a..b", "[identifier] 0 a | .. 1 .. | [identifier] 3 b"},
        {"'it''s'", "[string] 0 'it' | [string] 4 's'"},
        {"''", "[string] 0 ''"},
        {"#(),;=@[]{}|*+/", "# 0 # | ( 1 ( | ) 2 ) | , 3 , | ; 4 ; | = 5 = | @ 6 @ | [ 7 [ | ] 8 ] | { 9 { | "
                            "} 10 } | | 11 | | * 12 * | + 13 + | / 14 /"},
        {": :: < <= <> > >=", ": 0 : | [whitespace] 1   | :: 2 :: | [whitespace] 4   | < 5 < | [whitespace] 6   | "
                              "<= 7 <= | [whitespace] 9   | <> 10 <> | [whitespace] 12   | > 13 > | "
                              "[whitespace] 14   | >= 15 >="},
        {"a_1 b\xC3\xA9", "[identifier] 0 a_1 | [whitespace] 3   | [identifier] 4 b\xC3\xA9"},
        // Windows-1252 where the text is no UTF-8: 0xE9 is e acute.
        {"b\xE9", "[identifier] 0 b\xC3\xA9"},
        // A character beyond 16 bits counts two units.
        {"'\xF0\x9F\x98\x80' x", "[string] 0 '\xF0\x9F\x98\x80' | [whitespace] 4   | [identifier] 5 x"},
        {"\t\xC2\xA0\xE3\x80\x80z", "[whitespace] 0 \t\xC2\xA0\xE3\x80\x80 | [identifier] 3 z"},
    };
    for (const Row& row : rows) EXPECT_EQ(Tokens(row.text), row.tokens) << row.text;
}

TEST(OclLexer, TheTwentyKeywordsAreFoundInAnyCase) {
    const char* const words[] = {"and",  "attr", "context", "def",     "else", "endif", "endpackage",
                                 "if",   "implies", "in",   "inv",     "let",  "not",   "oper",
                                 "or",   "package", "post", "pre",     "then", "xor"};
    // The index into words is also the expected keyword code, so the order of that list matters.
    for (std::uint8_t code = 0; code < kOCLKeywordCount; ++code) {
        const std::string word = words[code];
        std::string upper = word;
        // Enough for plain lower-case letters, which is all the words contain: 'x' moves to 'X' by
        // the fixed distance.
        for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
        std::string mixed = word;
        // Upper case for the first letter only, as in "And".
        mixed[0] = upper[0];
        for (const std::string& written : {word, upper, mixed}) {
            const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
            tokenizer->SetText(written);
            TQ4X_OCLToken* token = tokenizer->NextToken();
            ASSERT_EQ(token->GetKind(), kOCLKeywordToken) << written;
            // The cast relies on the kind asserted just before; a failed assertion leaves the test
            // first.
            EXPECT_EQ(static_cast<TQ4X_KeywordToken*>(token)->GetKeyword(), code) << written;
            // The text is the lower-case word, however it was written.
            EXPECT_EQ(token->GetText(), word);
            // The whole word was one token, with nothing left over.
            EXPECT_EQ(tokenizer->NextToken(), nullptr);
        }
        EXPECT_EQ(OCLKeywordText(code), word);
    }
    // Near misses stay identifiers.
    for (const char* word : {"an", "andx", "ore", "pres", "endifs", "x", "iff"})
        EXPECT_EQ(Tokens(word), std::string("[identifier] 0 ") + word);
}

TEST(OclLexer, KeywordNamesAndLogicalOperators) {
    // The name is capitalised, unlike OCLKeywordText, which gives the lower-case word. Syntax
    // problems use this form.
    EXPECT_EQ(OCLKeywordName(kOCLKeywordEndpackage), "Endpackage");
    EXPECT_EQ(OCLKeywordName(kOCLKeywordXor), "Xor");
    EXPECT_TRUE(IsOCLLogicalOperatorKeyword(kOCLKeywordImplies));
    // "not" takes one operand and is left out of this group.
    EXPECT_FALSE(IsOCLLogicalOperatorKeyword(kOCLKeywordNot));
    // Codes run from 0 to 19, so 20 is the first one out of range. For token kinds 33 is still
    // valid and 34 is not.
    EXPECT_THROW(OCLKeywordName(20), Exception);
    EXPECT_THROW(OCLTokenKindName(34), Exception);
    EXPECT_EQ(OCLTokenKindName(9), "|");
    EXPECT_EQ(OCLTokenKindName(33), "[whitespace]");
}

TEST(OclLexer, CollectionKindWordsAreTokensOfTheirOwn) {
    // The text shown is normalised, so "BAG" comes back as "Bag". The whole word has to match:
    // "Sets" is an identifier.
    EXPECT_EQ(Tokens("Set BAG sequence Collection Sets"),
              "[collectionKind] 0 Set | [whitespace] 3   | [collectionKind] 4 Bag | [whitespace] 7   | "
              "[collectionKind] 8 Sequence | [whitespace] 16   | [collectionKind] 17 Collection | "
              "[whitespace] 27   | [identifier] 28 Sets");
}

TEST(OclLexer, NumbersConvertOrRaiseTheConversionError) {
    const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
    // The integer is the largest that 32 bits with a sign can hold.
    tokenizer->SetText("2147483647 0.25");
    auto* integer = dynamic_cast<TQ4X_IntegerToken*>(tokenizer->NextToken());
    ASSERT_TRUE(integer);
    EXPECT_EQ(integer->GetValue(), 2147483647);
    // Steps over the whitespace token between the two numbers.
    tokenizer->NextToken();
    auto* real = dynamic_cast<TQ4X_RealNumberToken*>(tokenizer->NextToken());
    ASSERT_TRUE(real);
    EXPECT_EQ(real->GetValue(), 0.25);
    // A dot followed by a letter, letters run onto digits, and a value one above 2147483647. All
    // three raise the conversion error and not a syntax problem, so they carry no offset.
    for (const char* text : {"3.x", "12ab", "2147483648"}) EXPECT_THROW(Tokens(text), EConvertError) << text;
}

TEST(OclLexer, LexicalErrorsAreSyntaxProblemsAtTheirOffset) {
    // An underscore may continue an identifier, as in "a_1", but cannot start one.
    EXPECT_EQ(ProblemOf("a _b"), "2:1 Syntax error in OCL expression: Unexpected character in OCL source: _");
    EXPECT_EQ(ProblemOf("x ? y"), "2:1 Syntax error in OCL expression: Unexpected character in OCL source: ?");
    // Three bytes of UTF-8 but a single 16-bit unit, hence the length 1.
    EXPECT_EQ(ProblemOf("\xE2\x82\xAC"), "0:1 Syntax error in OCL expression: Unexpected character in OCL source: "
                                         "\xE2\x82\xAC");
    // The problem covers the string from its opening quote at 2 to the end of the text, five
    // characters.
    EXPECT_EQ(ProblemOf("a 'open"),
              "2:5 Syntax error in OCL expression: Unexpected end of ocl expression(s) while parsing literal string "
              "value. Missing ''?");
}

TEST(OclLexer, AnEmptyTextIsRefusedBeforeScanning) {
    const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
    try {
        // Raises in SetText itself, so no token is ever asked for.
        tokenizer->SetText("");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to process an empty-string as an OCL expression");
    }
}

TEST(OclLexer, ATokenIsRefilledByTheNextCallOfItsClass) {
    const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
    tokenizer->SetText("a b");
    TQ4X_OCLToken* first = tokenizer->NextToken();
    // This reads the whitespace, a token of another class, which leaves the identifier token
    // alone.
    tokenizer->NextToken();
    TQ4X_OCLToken* third = tokenizer->NextToken();
    // Both pointers lead to one object, and "a" is gone from it. A caller who needs a token later
    // must copy its contents first.
    EXPECT_EQ(first, third);
    EXPECT_EQ(first->GetText(), "b");
}

TEST(OclLexer, ValueTextsLeaveOutDecoration) {
    const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
    tokenizer->SetText("'s'--c");
    TQ4X_OCLToken* string = tokenizer->NextToken();
    // GetText would give the string with its quotes; the value text has only what stands between
    // them.
    EXPECT_EQ(string->GetValueText(), "s");
    EXPECT_TRUE(string->IsSignificant());
    TQ4X_OCLToken* comment = tokenizer->NextToken();
    EXPECT_EQ(comment->GetValueText(), "c");
    // Comments come out of NextToken like other tokens, and this flag lets a reader skip them.
    EXPECT_FALSE(comment->IsSignificant());
}

TEST(OclLexer, UTF16FilesLoadWithEitherByteOrderMark) {
    testing_support::ScratchDirectory scratch;
    // The length 8 is given because the zero bytes would otherwise end the text early: two bytes
    // of mark and three characters of two bytes. The literal is split so that the letter a is not
    // read as part of the hex escape.
    const std::string little = scratch.Write("little.ocl", std::string("\xFF\xFE" "a\0+\0\xE9\0", 8));
    const std::string big = scratch.Write("big.ocl", std::string("\xFE\xFF\0a\0+\0\xE9", 8));
    // Five bytes: the mark, one whole character and half of another.
    const std::string odd = scratch.Write("odd.ocl", std::string("\xFF\xFE" "a\0b", 5));
    for (const std::string& file : {little, big}) {
        const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
        tokenizer->LoadFromFile(file);
        // Both byte orders have to give the same tokens, with e acute turned into UTF-8.
        EXPECT_EQ(Tokens(*tokenizer), "[identifier] 0 a | + 1 + | [identifier] 2 \xC3\xA9") << file;
    }
    const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
    tokenizer->LoadFromFile(odd);
    // The odd byte at the end is dropped without an error.
    EXPECT_EQ(Tokens(*tokenizer), "[identifier] 0 a");
}

TEST(OclLexer, FilesWithoutAByteOrderMarkAreRefused) {
    testing_support::ScratchDirectory scratch;
    const std::string tiny = scratch.Write("tiny.ocl", "a");
    // A UTF-8 mark is refused as well; only the two UTF-16 marks are accepted.
    const std::string utf8 = scratch.Write("utf8.ocl", "\xEF\xBB\xBF" "a");
    const IntfPtr<TQ4X_OCLTokenizer> tokenizer(new TQ4X_OCLTokenizer);
    // Turns the exception into its text. The fallback cannot equal an expected message, so a load
    // that succeeds fails the check.
    const auto message = [&](const std::string& file) {
        try {
            tokenizer->LoadFromFile(file);
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::string("(no exception)");
    };
    EXPECT_EQ(message(tiny), "OCL file: " + tiny + " is too short to be a real template");
    EXPECT_EQ(message(utf8), "At the moment, template files need to be in Unicode (UCS2)");
    // Only the file name is looked for, which leaves the rest of the wording open.
    EXPECT_NE(message(scratch.File("missing.ocl")).find("missing.ocl"), std::string::npos);
}

TEST(OclLexer, TheBasicScannerExpectsCharacters) {
    const IntfPtr<TQ4X_OCLTokenizer> lexer(new TQ4X_OCLTokenizer);
    const std::u16string text = u"ab";
    // Works on the raw characters below the token level, with the length given in 16-bit units.
    lexer->SetBuffer(text.data(), 2);
    lexer->Expect(u'a');
    // A match moves the scanner one character on.
    EXPECT_EQ(lexer->CurrentOffset(), 1);
    try {
        lexer->Expect(u'x');
        FAIL();
    } catch (const ESyntaxError& e) {
        EXPECT_EQ(e.Message(), "'x' expected, 'b' found.");
    }
    // The failed Expect did not move, so the scanner is still at b and one step reaches the end.
    lexer->Advance();
    EXPECT_TRUE(lexer->AtEnd());
    // Reading at the end gives a zero character instead of going past the buffer.
    EXPECT_EQ(lexer->CurrentChar(), u'\0');
    EXPECT_THROW(lexer->Expect(u'b'), ESyntaxError);
}

}  // namespace
}  // namespace vessaro
