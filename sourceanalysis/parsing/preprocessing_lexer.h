#pragma once
// The token source of the parser: wraps an Object Pascal lexer and applies
// conditional compilation. It keeps the defined symbols, follows
// $IFDEF/$IFNDEF/$IFOPT/$IF/$ELSEIF/$ELSE/$ENDIF/$IFEND with a stack of open
// constructs, obeys $DEFINE, $UNDEF and $INCLUDE, and hands out every skipped
// stretch as one insignificant token. Directive tokens are passed on too.
//
// $IF and $ELSEIF conditions are evaluated (conditional_expression.h):
// Defined asks the defined symbols, Declared the parser's callback, and
// CompilerVersion and RTLVersion follow from the VERnnn symbol defined
// (VER150 gives 15). A condition it cannot evaluate takes its branch, with a
// warning at the directive; the first branch taken skips every later one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/parsing/delphi_lexer.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"

namespace vessaro {

class IqsPreprocessingDelphiLexer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{05490642-40F8-11D3-9630-0080ADC83DCD}");
    // The next visible token, skipped section or directive; nullptr at the end.
    virtual TqsDelphiToken* NextToken() = 0;
    // The symbols defined at the start of the next source; nullptr: none.
    virtual void SetDefines(const TStringList* defines) = 0;
    virtual void SetSourceFile(const std::string& fileName) = 0;
    virtual void SetCharacterSource(IntfPtr<Iqs_CharacterSource> source) = 0;
    virtual IntfPtr<IqsFilenameResolver> GetFilenameResolver() = 0;
    virtual void SetFilenameResolver(IntfPtr<IqsFilenameResolver> resolver) = 0;
    virtual bool GetDoubleByteAware() = 0;
    virtual void SetDoubleByteAware(bool value) = 0;
    virtual void Detach() = 0;
    virtual IntfPtr<Iqs_CharacterSource> GetCharacterSource() = 0;
    // Every symbol a conditional directive of the source (or its include
    // files) tested since the source was set, once, with whether it was
    // among the defines the source started with.
    virtual const std::vector<TestedSymbol>& TestedSymbols() const = 0;
};

class TqsPreprocessingDelphiLexer : public TqsMessageSource, public IqsPreprocessingDelphiLexer {
public:
    TqsPreprocessingDelphiLexer();

    // Final and inline, so that the parser calls it directly: a visible
    // token that is no directive is passed on here at once.
    TqsDelphiToken* NextToken() final {
        if (visible_) {
            TqsDelphiToken* token = InnerNextToken();
            if (token && token->GetKind() != dtkCompDirective) return token;
            return AfterVisibleToken(token);
        }
        return NextInvisibleToken();
    }
    void SetDefines(const TStringList* defines) override;
    void SetSourceFile(const std::string& fileName) override;
    void SetCharacterSource(IntfPtr<Iqs_CharacterSource> source) override;
    IntfPtr<IqsFilenameResolver> GetFilenameResolver() override { return Inner()->GetFilenameResolver(); }
    void SetFilenameResolver(IntfPtr<IqsFilenameResolver> resolver) override;
    bool GetDoubleByteAware() override { return Inner()->GetDoubleByteAware(); }
    void SetDoubleByteAware(bool value) override { Inner()->SetDoubleByteAware(value); }
    void Detach() override;
    IntfPtr<Iqs_CharacterSource> GetCharacterSource() override;
    const std::vector<TestedSymbol>& TestedSymbols() const override { return testedSymbols_; }

    // A message without a source gets the current source's identity.
    void AddMessage(IntfPtr<IqsProcessingMessage> message) override;

    // Answers Declared(X) in conditions; none: false.
    void SetDeclaredCallback(std::function<bool(const std::string&)> declared) { declared_ = std::move(declared); }

    void Define(const std::string& name);
    void Undefine(const std::string& name);
    bool IsDefined(const std::string& name) const;
    IqsDelphiLexer* Inner();
    // The source being read, without a reference of its own.
    Iqs_CharacterSource* CurrentCharacterSource() {
        return scanner_ ? scanner_->CurrentCharacterSource() : Inner()->GetCharacterSource().get();
    }

protected:
    ~TqsPreprocessingDelphiLexer() override;
    virtual IntfPtr<IqsDelphiLexer> CreateInnerLexer();

private:
    class MessageHandler;
    struct Construct {
        bool value;  // the value it was opened with
        bool elseSeen;
        bool branchTaken;  // a branch has been visible; later ones are skipped
        std::int32_t offset;
        std::int32_t length;
        IntfPtr<IqsSourceInfo> source;
    };

    // A visible directive or the end (nullptr) handled and passed on.
    TqsDelphiToken* AfterVisibleToken(TqsDelphiToken* token);
    // The closing directive of a skipped section, or the section.
    TqsDelphiToken* NextInvisibleToken();
    void HandleVisibleDirective(const TDelphiToken_CompDirective* directive);
    // IsDefined, noting the symbol as one the source depends on.
    bool TestSymbol(const std::string& name);
    // The value of the condition of $IF or $ELSEIF; true, with a warning at
    // the directive, when it cannot be evaluated.
    bool Condition(const TDelphiToken_CompDirective* directive);
    // CompilerVersion and RTLVersion: the number of the highest VERnnn
    // symbol defined, divided by ten.
    std::optional<double> CompilerVersion();
    void PushConstruct(bool value, const TDelphiToken_CompDirective* directive);
    void EndCurrentConstruct(const TDelphiToken_CompDirective* directive);
    TqsDelphiToken* CollectInvisibleSection();
    void ReportOpenConstructs();
    void AddError(const std::string& text, std::int32_t offset, std::int32_t length, IntfPtr<IqsSourceInfo> source);
    void AddDirectiveError(const std::string& text, const TDelphiToken_CompDirective* directive);
    std::int32_t OffsetOfDirective(const TDelphiToken_CompDirective* directive);

    // The next token of the inner lexer: a direct call when it is the plain
    // lexer (or one of its kind), else through the interface.
    TqsDelphiToken* InnerNextToken() { return scanner_ ? scanner_->NextToken() : Inner()->NextToken(); }

    IntfPtr<IqsDelphiLexer> inner_;
    Tqs_DelphiLexer* scanner_ = nullptr;  // inner_ as the plain lexer, when it is one
    IntfPtr<MessageHandler> handler_;
    TStringList initialDefines_;
    TStringList currentDefines_;
    TStringList testedNames_;
    std::vector<TestedSymbol> testedSymbols_;
    std::vector<Construct> constructs_;
    std::function<bool(const std::string&)> declared_;
    TDelphiToken_InvisibleCompileSection invisibleSection_;
    bool visible_ = true;
    TqsDelphiToken* pending_ = nullptr;
    bool suppress_ = false;
};

}  // namespace vessaro
