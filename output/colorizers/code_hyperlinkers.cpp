// Linking the type names of Object Pascal code to their topics.

#include "output/colorizers/code_hyperlinkers.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/writer.h"
#include "output/colorizers/html_code_colorizer.h"
#include "output/colorizers/html_code_escaping.h"
#include "output/colorizers/rtf_code_colorizer.h"
#include "output/rtf/rtf_writer.h"
#include "output/topics/link_translators.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/parsing/delphi_tokens.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

// Decides token by token whether a name stands where a type is expected, asks the translator for a
// link to it, and writes it as that link or through an inner plain colorizer. The decision for a
// token is made while the significant token before it is handled: OutputToken first uses
// linkNext_, then works it out anew from the current token and heritage_. BeginCode resets both,
// so nothing carries over from one sample to the next. The RTF and HTML subclasses supply the
// inner colorizer and the form of the link.
constexpr const char* kUnit = "L1CodeColorizers";

// Whether a type name may follow the significant token.
bool TypeMayFollow(TqsDelphiToken& token) {
    switch (token.GetKind()) {
        case dtkSpecialChar: {
            const char c = static_cast<TDelphiToken_SpecialSingleChar&>(token).Char();
            // Covers "x: TFoo" and "^TFoo". The ":=" of an assignment is a token of the kind
            // dtkSpecialCharPair and does not get here, so the value after it is not asked for.
            return c == ':' || c == '^';
        }
        case dtkReservedWord: {
            const int id = static_cast<TDelphiToken_ReservedWord&>(token).Id();
            return id == rwAs || id == rwIs || id == rwOf;
        }
        default:
            return false;
    }
}

bool IsChar(TqsDelphiToken& token, char c) {
    return token.GetKind() == dtkSpecialChar && static_cast<TDelphiToken_SpecialSingleChar&>(token).Char() == c;
}

// The word of a structured type that an ancestor list may follow.
bool OpensStructuredType(TqsDelphiToken& token) {
    if (token.GetKind() != dtkReservedWord) return false;
    const int id = static_cast<TDelphiToken_ReservedWord&>(token).Id();
    return id == rwClass || id == rwInterface || id == rwDispinterface || id == rwObject;
}

// "class abstract(TBar)", "class sealed(TBar)": the ancestor list may still follow.
bool IsClassModifier(TqsDelphiToken& token) {
    return SameText(token.GetText(), "abstract") || SameText(token.GetText(), "sealed");
}

}  // namespace

Tqs_BaseCodeColorizerAndHyperLinker::Tqs_BaseCodeColorizerAndHyperLinker()
    : symbol_(std::make_unique<TqsSymbolName>()) {}

Tqs_BaseCodeColorizerAndHyperLinker::~Tqs_BaseCodeColorizerAndHyperLinker() = default;

Tqs_BaseCodeColorizer& Tqs_BaseCodeColorizerAndHyperLinker::Inner() {
    // This cannot be done in the constructor, where the pure virtual CreateInnerColorizer does not
    // yet reach the subclass.
    if (!inner_) inner_ = CreateInnerColorizer();
    QS_ASSERT(inner_, kUnit);
    return *inner_;
}

IqsWriter& Tqs_BaseCodeColorizerAndHyperLinker::Writer() {
    QS_ASSERT(writer_, kUnit);
    return *writer_;
}

void Tqs_BaseCodeColorizerAndHyperLinker::Bind(IntfPtr<IqsWriter> writer,
                                               IntfPtr<IVessaro_CombinedLinkTranslator> translator,
                                               IInterface* context, IInterface* context2) {
    // The inner colorizer gets its arguments before they are moved from below. It shares the
    // writer with this class, so linked and plain tokens come out in the order of the code.
    Inner().Bind(writer, translator, context, context2);
    writer_ = std::move(writer);
    translator_ = std::move(translator);
}

void Tqs_BaseCodeColorizerAndHyperLinker::BeginCode(bool block) {
    linkNext_ = false;
    heritage_ = Heritage::None;
    Inner().BeginCode(block);
}

void Tqs_BaseCodeColorizerAndHyperLinker::EndCode() { Inner().EndCode(); }

void Tqs_BaseCodeColorizerAndHyperLinker::OutputToken(TqsDelphiToken& token) {
    // White space cannot be a type name: only significant tokens are asked for.
    if (linkNext_ && translator_ && token.IsSignificant()) {
        symbol_->SetAsUnresolvedType("", token.GetText());
        const std::string link = translator_->SymbolToHyperLink(*symbol_);
        if (!link.empty())
            OutputLinkedToken(token, link);
        else
            Inner().OutputToken(token);
    } else {
        Inner().OutputToken(token);
    }
    // Tokens that are not significant leave the state alone, so in "x: {note} TFoo" the ':' still
    // makes TFoo a candidate.
    if (!token.IsSignificant()) return;
    linkNext_ = TypeMayFollow(token);
    // "class(TBar, IFoo)": the ancestor and the interfaces are types too.
    switch (heritage_) {
        case Heritage::None:
            if (OpensStructuredType(token)) heritage_ = Heritage::AfterWord;
            break;
        case Heritage::AfterWord:
            // The state stays AfterWord, so in "class abstract(TBar)" the '(' is still met in that
            // state and opens the list.
            if (IsClassModifier(token)) break;
            heritage_ = IsChar(token, '(') ? Heritage::InList : Heritage::None;
            // A token other than '(' ends the wait, unless it is itself a word that opens a
            // structured type and so starts it again.
            if (heritage_ == Heritage::None && OpensStructuredType(token)) heritage_ = Heritage::AfterWord;
            // Only adds to what TypeMayFollow found: in "class of TFoo" the "of" ends the wait,
            // yet TFoo is still asked for.
            linkNext_ = linkNext_ || heritage_ == Heritage::InList;
            break;
        case Heritage::InList:
            // In "class(TBar, IFoo)" the '(' has marked TBar, the ',' marks IFoo, and the first
            // ')' ends the list.
            if (IsChar(token, ')')) heritage_ = Heritage::None;
            linkNext_ = linkNext_ || IsChar(token, ',');
            break;
    }
}

IntfPtr<Tqs_BaseCodeColorizer> Tqs_RTFCodeColorizerAndHyperlinker::CreateInnerColorizer() {
    return IntfPtr<Tqs_BaseCodeColorizer>(new Tqs_RTFCodeColorizer);
}

void Tqs_RTFCodeColorizerAndHyperlinker::OutputLinkedToken(TqsDelphiToken& token, const std::string& link) {
    auto* rtf = dynamic_cast<IqsRTFWriter*>(&Writer());
    QS_ASSERT(rtf, kUnit);
    // The name is handed over together with the link, so, unlike in the HTML form, the inner
    // colorizer is not called for this token.
    rtf->WriteJump(token.GetText(), link);
}

IntfPtr<Tqs_BaseCodeColorizer> Tqs_HTMLCodeColorizerAndHyperlinker::CreateInnerColorizer() {
    IntfPtr<Tqs_BaseCodeColorizer> inner(new Tqs_HTMLCodeColorizer);
    // Replaces the block form set by the inner colorizer's constructor; the inline form stays as
    // it was.
    if (usePre_) {
        inner->SetBlockPrefix("<PRE>");
        inner->SetBlockSuffix("</PRE>");
    }
    return inner;
}

void Tqs_HTMLCodeColorizerAndHyperlinker::OutputLinkedToken(TqsDelphiToken& token, const std::string& link) {
    // A '"' in the link would end the HREF value early, hence the attribute form of the escaping.
    // The token itself goes through the inner colorizer, which writes between the two halves of
    // the anchor and keeps its own escaping and colours.
    Writer().WriteString("<A HREF=\"" + EscapeCodeForHTMLAttribute(link) + "\">");
    Inner().OutputToken(token);
    Writer().WriteString("</A>");
}

}  // namespace vessaro
