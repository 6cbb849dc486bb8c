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

class TqsDelphiToken : public TqsPointerStringToken {
public:
    virtual bool IsSignificant() const { return true; }
    virtual std::uint8_t GetKind() const { return dtkOther; }
    // For diagnostics.
    virtual const char* GetClassName() const { return "TqsDelphiToken"; }
};

class TqsWhiteDelphiToken : public TqsDelphiToken {
public:
    bool IsSignificant() const override { return false; }
    const char* GetClassName() const override { return "TqsWhiteDelphiToken"; }
};

class TqsDelphiToken_Erroneous : public TqsWhiteDelphiToken {
public:
    const char* GetClassName() const override { return "TqsDelphiToken_Erroneous"; }
};

class TDelphiToken_SpecialSingleChar : public TqsDelphiToken {
public:
    std::uint8_t GetKind() const override { return dtkSpecialChar; }
    const char* GetClassName() const override { return "TDelphiToken_SpecialSingleChar"; }
    char Char() const { return char_; }
    void SetChar(char c) { char_ = c; }

private:
    char char_ = 0;
};

class TDelphiToken_SpecialCharPair : public TqsDelphiToken {
public:
    std::uint8_t GetKind() const override { return dtkSpecialCharPair; }
    const char* GetClassName() const override { return "TDelphiToken_SpecialCharPair"; }
    std::uint8_t PairId() const { return pair_; }
    void SetPairId(std::uint8_t pair) { pair_ = pair; }

private:
    std::uint8_t pair_ = 0;
};

class TDelphiToken_CompDirective : public TqsWhiteDelphiToken {
public:
    std::uint8_t GetKind() const override { return dtkCompDirective; }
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
    const char* GetClassName() const override { return "TDelphiToken_KeywordOrIdentifier"; }
};

class TDelphiToken_ReservedWord : public TDelphiToken_KeywordOrIdentifier {
public:
    std::uint8_t GetKind() const override { return dtkReservedWord; }
    const char* GetClassName() const override { return "TDelphiToken_ReservedWord"; }
    std::uint8_t Id() const { return id_; }
    void SetId(std::uint8_t id) { id_ = id; }

private:
    std::uint8_t id_ = 0;
};

class TDelphiToken_Directive : public TDelphiToken_KeywordOrIdentifier {
public:
    std::uint8_t GetKind() const override { return dtkDirective; }
    const char* GetClassName() const override { return "TDelphiToken_Directive"; }
    std::uint8_t Id() const { return id_; }
    void SetId(std::uint8_t id) { id_ = id; }

private:
    std::uint8_t id_ = 0;
};

class TDelphiToken_Identifier : public TDelphiToken_KeywordOrIdentifier {
public:
    std::uint8_t GetKind() const override { return dtkIdentifier; }
    const char* GetClassName() const override { return "TDelphiToken_Identifier"; }
};

// Logical text: the content without the delimiters.
class TDelphiToken_Comment : public TqsWhiteDelphiToken {
public:
    std::uint8_t GetKind() const override { return dtkComment; }
    const char* GetClassName() const override { return "TDelphiToken_Comment"; }
    std::string GetDisplayText() const override;
    const char* GetLogicalStart() const override;
    std::int32_t GetLogicalContentLength() const override;
    std::uint8_t CommentForm() const { return form_; }
    void SetCommentForm(std::uint8_t form) { form_ = form; }

protected:
    // Characters before and around the content, by comment form.
    virtual std::int32_t OpenerLength() const;
    virtual std::int32_t DelimitersLength() const;

private:
    std::uint8_t form_ = cfBrace;
};

// Opened by "{:", "(*:" or "//:".
class TDelphiToken_DocComment : public TDelphiToken_Comment {
public:
    std::uint8_t GetKind() const override { return dtkDocComment; }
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
    std::uint8_t GetKind() const override { return dtkJavaDocComment; }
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
    std::uint8_t GetKind() const override { return dtkFormalComment; }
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
    std::uint8_t GetKind() const override { return dtkWhiteSpace; }
    const char* GetClassName() const override { return "TDelphiToken_WhiteSpace"; }
};

class TDelphiToken_NL : public TqsWhiteDelphiToken {
public:
    const char* GetClassName() const override { return "TDelphiToken_NL"; }
};

class TDelphiToken_Number : public TqsDelphiToken {
public:
    std::uint8_t GetKind() const override { return dtkNumber; }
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
    std::uint8_t GetKind() const override { return dtkControlString; }
    const char* GetClassName() const override { return "TDelphiToken_ControlString"; }
};

class TDelphiToken_QuotedString : public TqsDelphiToken {
public:
    std::uint8_t GetKind() const override { return dtkQuotedString; }
    const char* GetClassName() const override { return "TDelphiToken_QuotedString"; }
};

class TDelphiToken_ASMString : public TqsDelphiToken {
public:
    std::uint8_t GetKind() const override { return dtkASMString; }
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
