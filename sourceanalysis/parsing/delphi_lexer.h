#pragma once
// The Object Pascal lexer: turns source text into words, numbers, strings,
// special characters, comments, compiler directives, white space and line
// breaks. It follows include files when asked to and reports lexical errors
// as processing messages without ever stopping. Conditional compilation is
// the preprocessing lexer's business. A caret followed by one character
// (^M, ^[) is a control character where a value starts and a pointer or
// dereference caret elsewhere; the tokens before it decide (CaretContext).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/messages/basic_lexer.h"
#include "foundation/messages/character_source.h"
#include "sourceanalysis/parsing/delphi_tokens.h"
#include "sourceanalysis/parsing/filename_resolver.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"

namespace vessaro {

class TqsKeywordIndex;

class IqsDelphiLexer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{05490641-40F8-11D3-9630-0080ADC83DCD}");
    // The next token, valid until the following call; nullptr at the end of
    // the outermost source.
    virtual TqsDelphiToken* NextToken() = 0;
    virtual void SetSourceFile(const std::string& fileName) = 0;
    virtual void SetSourceText(const std::string& text) = 0;
    // Set for sources in a double-byte code page: a '}' trail byte then does
    // not close a brace comment.
    virtual bool GetDoubleByteAware() = 0;
    virtual void SetDoubleByteAware(bool value) = 0;
    // Starts on the source from its content start, with the error count 0 and
    // the next message list made current.
    virtual void SetCharacterSource(IntfPtr<Iqs_CharacterSource> source) = 0;
    // Continues scanning inside the file an Include directive names; scanning
    // resumes after the directive at that file's end.
    virtual void HandleInclude(const TDelphiToken_CompDirective* directive) = 0;
    // Every include file looked for since the source was set, in order,
    // whether it was found and followed or not.
    virtual const std::vector<IncludeLookup>& IncludesLookedFor() const = 0;
    virtual void Detach() = 0;
    // The source being scanned (an include file while inside one).
    virtual IntfPtr<Iqs_CharacterSource> GetCharacterSource() = 0;
    virtual IntfPtr<IqsSourceInfo> GetSourceInfo() = 0;
    virtual IntfPtr<IqsFilenameResolver> GetFilenameResolver() = 0;
    virtual void SetFilenameResolver(IntfPtr<IqsFilenameResolver> resolver) = 0;
};

// Include files nested deeper than this are not followed.
inline constexpr int kMaxIncludeDepth = 32;
// Nor are more include files than this in one source (counting each time a
// file is included).
inline constexpr int kMaxIncludesPerSource = 4096;

// What the significant tokens read so far say about a '^' that follows: a
// dereference after a value (P^, F(X)^, A[I]^), a pointer type where a type
// starts (": ^T", "= ^T" in a type section, "array of ^T"), else a control
// character (C = ^C, #27^[, 'a'^M, case labels, [^A..^Z]).
struct CaretContext {
    enum class After : std::uint8_t { Start, Value, TypeStart, Other };
    After after = After::Start;
    int parenDepth = 0;
    bool typeSection = false;
    bool caseBeforeOf = false;
    bool lastWasSet = false;
};

class Tqs_DelphiLexer : public TqsBasicLexer, public IqsDelphiLexer {
public:
    Tqs_DelphiLexer();

    // Final, so that the preprocessing lexer calls it directly.
    TqsDelphiToken* NextToken() final;
    void SetSourceFile(const std::string& fileName) override;
    void SetSourceText(const std::string& text) override;
    bool GetDoubleByteAware() override { return doubleByteAware_; }
    void SetDoubleByteAware(bool value) override;
    void SetCharacterSource(IntfPtr<Iqs_CharacterSource> source) override;
    void HandleInclude(const TDelphiToken_CompDirective* directive) override;
    const std::vector<IncludeLookup>& IncludesLookedFor() const override { return includesLookedFor_; }
    void Detach() override;
    IntfPtr<Iqs_CharacterSource> GetCharacterSource() override { return source_; }
    // The same without a reference of its own, for the parser's hot paths.
    Iqs_CharacterSource* CurrentCharacterSource() const { return source_.get(); }
    IntfPtr<IqsSourceInfo> GetSourceInfo() override { return sourceInfo_; }
    IntfPtr<IqsFilenameResolver> GetFilenameResolver() override { return resolver_; }
    void SetFilenameResolver(IntfPtr<IqsFilenameResolver> resolver) override { resolver_ = std::move(resolver); }

    // Gives the message the current source's identity first.
    void AddMessage(IntfPtr<IqsProcessingMessage> message) override;
    int IncludeDepth() const { return static_cast<int>(includeStack_.size()); }

protected:
    ~Tqs_DelphiLexer() override;
    // Where include files come from: the existing file of that name (as it
    // is named on disk), empty when there is none, and its text. Both reach
    // the disk; a subclass may answer them from elsewhere.
    virtual std::string FindIncludeFile(const std::string& fileName);
    virtual IntfPtr<Iqs_CharacterSource> ReadIncludeFile(const std::string& fileName);

private:
    void BeginSource(IntfPtr<Iqs_CharacterSource> source, const char* position);
    void AddError(const std::string& text, std::int32_t offset, std::int32_t length);
    char PeekChar(int distance) const;
    // Moves the cursor past the characters the table contains.
    template <class Table>
    void SkipWhile(const Table& table);
    TqsDelphiToken* ScanWord();
    TqsDelphiToken* ScanNumber();
    TqsDelphiToken* ScanQuotedString();
    TqsDelphiToken* ScanSpecial(char c);
    // After a '^': true (with the character passed) when it is a control
    // character such as ^M rather than a pointer or dereference caret.
    bool ScanCaretCharacter();
    void NoteSignificant(const TqsDelphiToken* token);
    TqsDelphiToken* ScanComment(std::uint8_t form);
    // Past the closing delimiter of a comment of that form; false (the cursor
    // anywhere) when the text ends first. A line comment stops before its line
    // break.
    bool SkipPastCommentEnd(std::uint8_t form);
    bool IsBeingIncluded(const std::string& fileName) const;

    TqsDelphiToken_Erroneous erroneous_;
    TDelphiToken_Comment comment_;
    TDelphiToken_DocComment docComment_;
    TDelphiToken_JavaDocComment javaDocComment_;
    TDelphiToken_FormalComment formalComment_;
    TDelphiToken_CompDirective compDirective_;
    TDelphiToken_SpecialSingleChar specialChar_;
    TDelphiToken_SpecialCharPair specialPair_;
    TDelphiToken_HexInteger hexInteger_;
    TDelphiToken_UnsignedInteger unsignedInteger_;
    TDelphiToken_UnsignedReal unsignedReal_;
    TDelphiToken_ReservedWord reservedWord_;
    TDelphiToken_Directive directive_;
    TDelphiToken_Identifier identifier_;
    TDelphiToken_WhiteSpace whiteSpace_;
    TDelphiToken_NL lineBreak_;
    TDelphiToken_QuotedString quotedString_;
    TDelphiToken_ControlString controlString_;
    TDelphiToken_ASMString asmString_;

    TL1CharMap charMap_;
    const TqsKeywordIndex& reservedWords_;
    const TqsKeywordIndex& directives_;
    IntfPtr<Iqs_CharacterSource> source_;
    IntfPtr<IqsSourceInfo> sourceInfo_;
    bool doubleByteAware_ = false;
    std::vector<std::unique_ptr<Tqs_CharacterSourceContext>> includeStack_;
    std::vector<IncludeLookup> includesLookedFor_;
    int includesFollowed_ = 0;
    IntfPtr<IqsFilenameResolver> resolver_;
    CaretContext caret_;
};

}  // namespace vessaro
