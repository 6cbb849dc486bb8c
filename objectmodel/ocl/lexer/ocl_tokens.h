/*
 * Models each token as an object behind one virtual interface, so a caller can read its kind,
 * display text, value text and significance without knowing the concrete class. Tokens with a
 * class of their own answer a fixed kind, while the symbols share one class that holds the kind as
 * data. A token is built empty and filled through setters, and until then it answers with its
 * defaults. The setters check nothing, so whoever creates a token is responsible for matching
 * kind, text and number.
 */
#pragma once
// The tokens of OCL source, their kinds with the names the parser's messages
// use, and the twenty keywords.

#include <cstdint>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

// Token kinds.
inline constexpr std::uint8_t kOCLKeywordToken = 0;
inline constexpr std::uint8_t kOCLIdentifierToken = 1;
inline constexpr std::uint8_t kOCLCommentToken = 2;
inline constexpr std::uint8_t kOCLIntegerToken = 3;
inline constexpr std::uint8_t kOCLRealToken = 4;
inline constexpr std::uint8_t kOCLStringToken = 5;
inline constexpr std::uint8_t kOCLCollectionKindToken = 6;
// Start of the symbol range, 7 to 32. These kinds carry no value, so a single class serves them
// all.
inline constexpr std::uint8_t kOCLArrow = 7;          // ->
inline constexpr std::uint8_t kOCLAt = 8;             // @
inline constexpr std::uint8_t kOCLBar = 9;            // |
inline constexpr std::uint8_t kOCLColon = 10;         // :
inline constexpr std::uint8_t kOCLDoubleColon = 11;   // ::
inline constexpr std::uint8_t kOCLComma = 12;         // ,
inline constexpr std::uint8_t kOCLDot = 13;           // .
inline constexpr std::uint8_t kOCLDotDot = 14;        // ..
inline constexpr std::uint8_t kOCLEqual = 15;         // =
inline constexpr std::uint8_t kOCLGreater = 16;       // >
inline constexpr std::uint8_t kOCLGreaterEqual = 17;  // >=
inline constexpr std::uint8_t kOCLLess = 18;          // <
inline constexpr std::uint8_t kOCLLessEqual = 19;     // <=
inline constexpr std::uint8_t kOCLNotEqual = 20;      // <>
inline constexpr std::uint8_t kOCLHash = 21;          // #
inline constexpr std::uint8_t kOCLLeftBrace = 22;     // {
inline constexpr std::uint8_t kOCLRightBrace = 23;    // }
inline constexpr std::uint8_t kOCLLeftBracket = 24;   // [
inline constexpr std::uint8_t kOCLRightBracket = 25;  // ]
inline constexpr std::uint8_t kOCLLeftParen = 26;     // (
inline constexpr std::uint8_t kOCLRightParen = 27;    // )
inline constexpr std::uint8_t kOCLMinus = 28;         // -
inline constexpr std::uint8_t kOCLPlus = 29;          // +
inline constexpr std::uint8_t kOCLSemicolon = 30;     // ;
inline constexpr std::uint8_t kOCLSlash = 31;         // /
inline constexpr std::uint8_t kOCLStar = 32;          // *
// Highest kind, placed after the symbols because it has its own token class. A new kind above it
// also needs a name in OCLTokenKindName, which asserts beyond 33.
inline constexpr std::uint8_t kOCLWhitespaceToken = 33;

// Keyword codes.
inline constexpr std::uint8_t kOCLKeywordAnd = 0;
inline constexpr std::uint8_t kOCLKeywordAttr = 1;
inline constexpr std::uint8_t kOCLKeywordContext = 2;
inline constexpr std::uint8_t kOCLKeywordDef = 3;
inline constexpr std::uint8_t kOCLKeywordElse = 4;
inline constexpr std::uint8_t kOCLKeywordEndif = 5;
inline constexpr std::uint8_t kOCLKeywordEndpackage = 6;
inline constexpr std::uint8_t kOCLKeywordIf = 7;
inline constexpr std::uint8_t kOCLKeywordImplies = 8;
inline constexpr std::uint8_t kOCLKeywordIn = 9;
inline constexpr std::uint8_t kOCLKeywordInv = 10;
inline constexpr std::uint8_t kOCLKeywordLet = 11;
inline constexpr std::uint8_t kOCLKeywordNot = 12;
inline constexpr std::uint8_t kOCLKeywordOper = 13;
inline constexpr std::uint8_t kOCLKeywordOr = 14;
inline constexpr std::uint8_t kOCLKeywordPackage = 15;
inline constexpr std::uint8_t kOCLKeywordPost = 16;
inline constexpr std::uint8_t kOCLKeywordPre = 17;
inline constexpr std::uint8_t kOCLKeywordThen = 18;
inline constexpr std::uint8_t kOCLKeywordXor = 19;
// One past the last code. The codes run from 0 to 19 without gaps, in alphabetical order of the
// keywords, so inserting one renumbers those behind it.
inline constexpr std::uint8_t kOCLKeywordCount = 20;

// "[keyword]", "->", ... "[whitespace]"; a kind beyond 33 is an assertion.
std::string OCLTokenKindName(std::uint8_t kind);
// The keyword as written ("and") and its name in messages ("And"); a code
// beyond 19 is the internal error "unknown ocl-keyword".
std::string OCLKeywordText(std::uint8_t code);
std::string OCLKeywordName(std::uint8_t code);
// and, implies, or, xor.
bool IsOCLLogicalOperatorKeyword(std::uint8_t code);

// Derived tokens must supply the display text and the kind. Significance and value text have
// defaults, overridden only where a token differs.
class TQ4X_OCLToken : public TObject {
public:
    // False for white space and comments, which the parser skips.
    virtual bool IsSignificant() { return true; }
    // The display text used in messages.
    virtual std::string GetText() = 0;
    // The value without decoration; the display text for tokens without one.
    virtual std::string GetValueText() { return GetText(); }
    // One of the kinds 0 to 33. Check it before casting to a concrete class to reach members such
    // as GetKeyword or GetValue.
    virtual std::uint8_t GetKind() = 0;
    std::int32_t GetOffset() const { return offset_; }
    void SetOffset(std::int32_t offset) { offset_ = offset; }

private:
    // Stays 0 until SetOffset is called, so a forgotten offset looks the same as a token at the
    // very start.
    std::int32_t offset_ = 0;
};

// Keeps only the code and looks the text up on each call, so the spelling found in the source is
// not available from here. The value text is the inherited default and equals the display text.
class TQ4X_KeywordToken final : public TQ4X_OCLToken {
public:
    std::string GetText() override { return OCLKeywordText(code_); }
    std::uint8_t GetKind() override { return kOCLKeywordToken; }
    std::uint8_t GetKeyword() const { return code_; }
    void SetKeyword(std::uint8_t code) { code_ = code; }

private:
    // Zero is also kOCLKeywordAnd, so a token whose code was never set reads as that keyword.
    std::uint8_t code_ = 0;
};

// Holds the undecorated text. Subclasses that add quotes or comment marks override GetText alone,
// so GetValueText still returns the bare value.
class TQ4X_TokenWithValue : public TQ4X_OCLToken {
public:
    std::string GetText() override { return text_; }
    std::string GetValueText() override { return text_; }
    void SetValueText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

class TQ4X_IdentifierToken final : public TQ4X_TokenWithValue {
public:
    std::uint8_t GetKind() override { return kOCLIdentifierToken; }
};

class TQ4X_StringToken final : public TQ4X_TokenWithValue {
public:
    // Puts the quotes back for messages: the value abc is shown as 'abc'. It reads through
    // GetValueText because the field is private to the base class.
    std::string GetText() override { return "'" + GetValueText() + "'"; }
    std::uint8_t GetKind() override { return kOCLStringToken; }
};

// Answers the significance question once for white space and comments. A new kind of token that
// the parser should skip can derive from here.
class TQ4X_WhiteTokenWithValue : public TQ4X_TokenWithValue {
public:
    bool IsSignificant() override { return false; }
};

class TQ4X_WhitespaceToken final : public TQ4X_WhiteTokenWithValue {
public:
    std::uint8_t GetKind() override { return kOCLWhitespaceToken; }
};

// The text after "--"; its display text ends with "\n" when a line feed
// ended the comment.
class TQ4X_CommentToken final : public TQ4X_WhiteTokenWithValue {
public:
    // The value " note" gives "-- note", plus a line feed if one ended the comment. The value text
    // contains neither the dashes nor the line feed.
    std::string GetText() override { return "--" + GetValueText() + (endedAtLineFeed_ ? "\n" : ""); }
    std::uint8_t GetKind() override { return kOCLCommentToken; }
    void SetEndedAtLineFeed(bool ended) { endedAtLineFeed_ = ended; }

private:
    bool endedAtLineFeed_ = false;
};

// Keeps the number as text beside the numeric value of the subclass. Neither is derived from the
// other, so the creator must set both, and messages show the text as it was given.
class TQ4X_NumberToken : public TQ4X_OCLToken {
public:
    std::string GetText() override { return text_; }
    void SetNumberText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

// The value is a signed 32-bit number, so text beyond 2147483647 cannot be represented and has to
// be handled before SetValue.
class TQ4X_IntegerToken final : public TQ4X_NumberToken {
public:
    std::uint8_t GetKind() override { return kOCLIntegerToken; }
    std::int32_t GetValue() const { return value_; }
    void SetValue(std::int32_t value) { value_ = value; }

private:
    std::int32_t value_ = 0;
};

class TQ4X_RealNumberToken final : public TQ4X_NumberToken {
public:
    std::uint8_t GetKind() override { return kOCLRealToken; }
    double GetValue() const { return value_; }
    void SetValue(double value) { value_ = value; }

private:
    double value_ = 0;
};

// Carries two different kinds: the token kind, fixed at 6, and the collection kind, which says
// which of the four words was read.
class TQ4X_CollectionKindToken final : public TQ4X_OCLToken {
public:
    // "Collection", "Sequence", "Bag" or "Set".
    std::string GetText() override;
    std::uint8_t GetKind() override { return kOCLCollectionKindToken; }
    std::uint8_t GetCollectionKind() const { return kind_; }
    void SetCollectionKind(std::uint8_t kind) { kind_ = kind; }

private:
    std::uint8_t kind_ = 0;
};

// The symbols of kinds 7 to 32.
class TQ4X_SpecialSymbolToken final : public TQ4X_OCLToken {
public:
    std::string GetText() override { return OCLTokenKindName(kind_); }
    std::uint8_t GetKind() override { return kind_; }
    // Must be a kind from 7 to 32. GetKind returns it unchanged, so passing 1 would make this
    // object claim to be an identifier and mislead code that casts by kind.
    void SetSymbol(std::uint8_t kind) { kind_ = kind; }

private:
    // Begins at the lowest symbol kind. A zero here would report the keyword kind.
    std::uint8_t kind_ = kOCLArrow;
};

}  // namespace vessaro
