#pragma once
// The token classes of the Object Pascal lexers and the character-class map
// that drives the lexer. A token refers to a range of the scanned text; the
// lexer owns one object per class and reuses it, so a token is valid only
// until the next one is read.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/base/char_set.h"
#include "foundation/messages/character_source.h"

namespace vessaro {

// Kinds of significant and insignificant tokens; 1 is not used.
enum DelphiTokenKind : std::uint8_t {
    dtkOther = 0,
    dtkSpecialChar = 2,
    dtkSpecialCharPair = 3,
    dtkCompDirective = 4,
    dtkReservedWord = 5,
    dtkDirective = 6,
    dtkIdentifier = 7,
    dtkComment = 8,
    dtkDocComment = 9,
    dtkJavaDocComment = 10,
    dtkFormalComment = 11,
    dtkWhiteSpace = 12,
    dtkNumber = 13,
    dtkControlString = 14,
    dtkQuotedString = 15,
    dtkASMString = 16
};

// Special character pairs; 4 is not produced and "<>" is two characters.
enum SpecialCharPair : std::uint8_t {
    scpLessEqual = 0,      // <=
    scpGreaterEqual = 1,   // >=
    scpAssign = 2,         // :=
    scpDotDot = 3,         // ..
    scpStarParen = 5,      // *)
    scpParenDot = 6,       // (.
    scpDotParen = 7        // .)
};

enum TqsCommentForm : std::uint8_t {
    cfBrace = 0,       // { }
    cfParenStar = 1,   // (* *)
    cfLine = 2         // //
};

// The kind and whether the parser sees the token are fixed by its class and
// kept as fields, so that lexer and parser read them without a virtual call
// per token.
class TqsDelphiToken : public TqsPointerStringToken {
public:
    TqsDelphiToken() = default;
    bool IsSignificant() const { return significant_; }
    std::uint8_t GetKind() const { return kind_; }
    // For diagnostics.
    virtual const char* GetClassName() const { return "TqsDelphiToken"; }

protected:
    TqsDelphiToken(std::uint8_t kind, bool significant) : kind_(kind), significant_(significant) {}

private:
    std::uint8_t kind_ = dtkOther;
    bool significant_ = true;
};

class TqsWhiteDelphiToken : public TqsDelphiToken {
public:
    TqsWhiteDelphiToken() : TqsDelphiToken(dtkOther, false) {}
    const char* GetClassName() const override { return "TqsWhiteDelphiToken"; }

protected:
    explicit TqsWhiteDelphiToken(std::uint8_t kind) : TqsDelphiToken(kind, false) {}
};

class TqsDelphiToken_Erroneous : public TqsWhiteDelphiToken {
public:
    const char* GetClassName() const override { return "TqsDelphiToken_Erroneous"; }
};

class TDelphiToken_SpecialSingleChar : public TqsDelphiToken {
public:
    TDelphiToken_SpecialSingleChar() : TqsDelphiToken(dtkSpecialChar, true) {}
    const char* GetClassName() const override { return "TDelphiToken_SpecialSingleChar"; }
    char Char() const { return char_; }
    void SetChar(char c) { char_ = c; }

private:
    char char_ = 0;
};

class TDelphiToken_SpecialCharPair : public TqsDelphiToken {
public:
    TDelphiToken_SpecialCharPair() : TqsDelphiToken(dtkSpecialCharPair, true) {}
    const char* GetClassName() const override { return "TDelphiToken_SpecialCharPair"; }
    std::uint8_t PairId() const { return pair_; }
    void SetPairId(std::uint8_t pair) { pair_ = pair; }

private:
    std::uint8_t pair_ = 0;
};

class TDelphiToken_CompDirective : public TqsWhiteDelphiToken {
public:
    TDelphiToken_CompDirective() : TqsWhiteDelphiToken(dtkCompDirective) {}
    const char* GetClassName() const override { return "TDelphiToken_CompDirective"; }
    // The text between the '$' and the closing delimiter.
    PointerAndLength GetLogicalRange() const override;
    std::uint8_t CommentForm() const { return form_; }
    void SetCommentForm(std::uint8_t form) { form_ = form; }

    void Unprepare() { prepared_ = false; }
    // Reads the name (leading "+", "-", digits, letters, "_") and the argument
    // (the rest, trimmed) once per token.
    void MaybePrepare() const;
    std::uint8_t GetDirectiveKind() const;
    const std::string& GetArgument() const;

private:
    std::uint8_t form_ = cfBrace;
    mutable bool prepared_ = false;
    mutable std::uint8_t kind_ = 0;
    mutable std::string argument_;
};

class TDelphiToken_KeywordOrIdentifier : public TqsDelphiToken {
public:
    TDelphiToken_KeywordOrIdentifier() = default;
    const char* GetClassName() const override { return "TDelphiToken_KeywordOrIdentifier"; }

protected:
    explicit TDelphiToken_KeywordOrIdentifier(std::uint8_t kind) : TqsDelphiToken(kind, true) {}
};

class TDelphiToken_ReservedWord : public TDelphiToken_KeywordOrIdentifier {
public:
    TDelphiToken_ReservedWord() : TDelphiToken_KeywordOrIdentifier(dtkReservedWord) {}
    const char* GetClassName() const override { return "TDelphiToken_ReservedWord"; }
    std::uint8_t Id() const { return id_; }
    void SetId(std::uint8_t id) { id_ = id; }

private:
    std::uint8_t id_ = 0;
};

class TDelphiToken_Directive : public TDelphiToken_KeywordOrIdentifier {
public:
    TDelphiToken_Directive() : TDelphiToken_KeywordOrIdentifier(dtkDirective) {}
    const char* GetClassName() const override { return "TDelphiToken_Directive"; }
    std::uint8_t Id() const { return id_; }
    void SetId(std::uint8_t id) { id_ = id; }

private:
    std::uint8_t id_ = 0;
};

class TDelphiToken_Identifier : public TDelphiToken_KeywordOrIdentifier {
public:
    TDelphiToken_Identifier() : TDelphiToken_KeywordOrIdentifier(dtkIdentifier) {}
    const char* GetClassName() const override { return "TDelphiToken_Identifier"; }
};

// Logical text: the content without the delimiters.
class TDelphiToken_Comment : public TqsWhiteDelphiToken {
public:
    TDelphiToken_Comment() : TqsWhiteDelphiToken(dtkComment) {}
    const char* GetClassName() const override { return "TDelphiToken_Comment"; }
    std::string GetDisplayText() const override;
    const char* GetLogicalStart() const override;
    std::int32_t GetLogicalContentLength() const override;
    std::uint8_t CommentForm() const { return form_; }
    void SetCommentForm(std::uint8_t form) { form_ = form; }

protected:
    explicit TDelphiToken_Comment(std::uint8_t kind) : TqsWhiteDelphiToken(kind) {}
    // Characters before and around the content, by comment form.
    virtual std::int32_t OpenerLength() const;
    virtual std::int32_t DelimitersLength() const;

private:
    std::uint8_t form_ = cfBrace;
};

// Opened by "{:", "(*:" or "//:".
class TDelphiToken_DocComment : public TDelphiToken_Comment {
public:
    TDelphiToken_DocComment() : TDelphiToken_Comment(dtkDocComment) {}
    const char* GetClassName() const override { return "TDelphiToken_DocComment"; }
    PointerAndLength GetLogicalRange() const override;
    std::string GetDisplayText() const override { return TqsPointerStringToken::GetDisplayText(); }

protected:
    std::int32_t OpenerLength() const override;
    std::int32_t DelimitersLength() const override;
};

// Opened by "{**", "(***" or "//**".
class TDelphiToken_JavaDocComment : public TDelphiToken_Comment {
public:
    TDelphiToken_JavaDocComment() : TDelphiToken_Comment(dtkJavaDocComment) {}
    const char* GetClassName() const override { return "TDelphiToken_JavaDocComment"; }
    PointerAndLength GetLogicalRange() const override;
    std::string GetDisplayText() const override { return TqsPointerStringToken::GetDisplayText(); }

protected:
    std::int32_t OpenerLength() const override;
    std::int32_t DelimitersLength() const override;
};

// Opened by "{#", "(*#" or "//#": a markup tag as comment.
class TDelphiToken_FormalComment : public TDelphiToken_Comment {
public:
    TDelphiToken_FormalComment() : TDelphiToken_Comment(dtkFormalComment) {}
    const char* GetClassName() const override { return "TDelphiToken_FormalComment"; }
    // Reads the logical content and its tag; run once the range is set.
    void Prepare();
    const std::string& LogicalContent() const { return content_; }
    const std::string& TagName() const { return tagName_; }
    bool IsStartTag() const { return startTag_; }
    bool IsEndTag() const { return endTag_; }

protected:
    std::int32_t OpenerLength() const override;
    std::int32_t DelimitersLength() const override;

private:
    std::string content_;
    std::string tagName_;
    bool startTag_ = false;
    bool endTag_ = false;
};

class TDelphiToken_WhiteSpace : public TqsWhiteDelphiToken {
public:
    TDelphiToken_WhiteSpace() : TqsWhiteDelphiToken(dtkWhiteSpace) {}
    const char* GetClassName() const override { return "TDelphiToken_WhiteSpace"; }
};

class TDelphiToken_NL : public TqsWhiteDelphiToken {
public:
    const char* GetClassName() const override { return "TDelphiToken_NL"; }
};

class TDelphiToken_Number : public TqsDelphiToken {
public:
    TDelphiToken_Number() : TqsDelphiToken(dtkNumber, true) {}
    const char* GetClassName() const override { return "TDelphiToken_Number"; }
};

class TDelphiToken_UnsignedInteger : public TDelphiToken_Number {
public:
    const char* GetClassName() const override { return "TDelphiToken_UnsignedInteger"; }
};

class TDelphiToken_UnsignedReal : public TDelphiToken_Number {
public:
    const char* GetClassName() const override { return "TDelphiToken_UnsignedReal"; }
};

class TDelphiToken_HexInteger : public TDelphiToken_Number {
public:
    const char* GetClassName() const override { return "TDelphiToken_HexInteger"; }
};

// #13, #$0D: one token per '#'.
class TDelphiToken_ControlString : public TqsDelphiToken {
public:
    TDelphiToken_ControlString() : TqsDelphiToken(dtkControlString, true) {}
    const char* GetClassName() const override { return "TDelphiToken_ControlString"; }
};

class TDelphiToken_QuotedString : public TqsDelphiToken {
public:
    TDelphiToken_QuotedString() : TqsDelphiToken(dtkQuotedString, true) {}
    const char* GetClassName() const override { return "TDelphiToken_QuotedString"; }
};

class TDelphiToken_ASMString : public TqsDelphiToken {
public:
    TDelphiToken_ASMString() : TqsDelphiToken(dtkASMString, true) {}
    const char* GetClassName() const override { return "TDelphiToken_ASMString"; }
};

// A stretch of source that conditional compilation leaves out.
class TDelphiToken_InvisibleCompileSection : public TqsWhiteDelphiToken {
public:
    const char* GetClassName() const override { return "TDelphiToken_InvisibleCompileSection"; }
};

// Maps each character code to a class number; at creation every code maps to itself.
class TL1CharMap : public TObject {
public:
    TL1CharMap();
    void AssignSet(const TCharSet& set, std::uint8_t charClass);
    void SetClass(std::uint8_t code, std::uint8_t charClass) { map_[code] = charClass; }
    std::uint8_t ClassOf(std::uint8_t code) const { return map_[code]; }

private:
    std::array<std::uint8_t, 256> map_;
};

// Classes of the Object Pascal lexer's character map.
enum DelphiCharClass : std::uint8_t {
    dccWord = 0,
    dccWhiteSpace = 1,
    dccLineBreak = 2,
    dccSpecial = 3,
    dccNumber = 4,
    dccQuote = 5,
    dccControlString = 6,
    dccHex = 7,
    dccAsmString = 8
};

// Letters of words: "A".."Z", "_", "a".."z" and the Windows-1252 letters.
const TCharSet& DelphiWordStartChars();
// The same with digits.
const TCharSet& DelphiWordChars();
const TCharSet& DelphiWhiteSpaceChars();
// The map filled with the nine classes; others keep their code, so 9 and
// above are illegal characters (and code 0 counts as a word).
void FillDelphiCharMap(TL1CharMap& map);

}  // namespace vessaro
