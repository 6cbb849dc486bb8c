// Object Pascal tokens as HTML.

#include "output/colorizers/html_code_colorizer.h"

#include "foundation/base/errors.h"
#include "foundation/files/writer.h"
#include "output/colorizers/html_code_escaping.h"
#include "sourceanalysis/parsing/delphi_tokens.h"

namespace vessaro {

namespace {

// Turns one token at a time into HTML for the bound writer. OutputToken picks the markup by the
// kind of token, builds the result in buffer_ and writes it in one go at the end. Token text is
// escaped on the way, while character pairs come ready from a table. The constructor sets the
// prefixes and suffixes that the base class writes around the tokens, and Bind must come before
// any output.
constexpr const char* kUnit = "L1CodeColorizers";

// The character pairs by number, as written.
constexpr const char* kCharPairs[] = {"&lt;=", "&gt;=", ":=", "..", "(*", "*)", "(.", ".)", "//"};

}  // namespace

Tqs_HTMLCodeColorizer::Tqs_HTMLCodeColorizer() {
    SetBlockPrefix(kHTMLCodeBlockPrefix);
    SetBlockSuffix(kHTMLCodeBlockSuffix);
    SetInlinePrefix(kHTMLCodeInlinePrefix);
    SetInlineSuffix(kHTMLCodeInlineSuffix);
}

void Tqs_HTMLCodeColorizer::Bind(IntfPtr<IqsWriter> writer, IntfPtr<IVessaro_CombinedLinkTranslator> /*translator*/,
                                 IInterface* /*context*/, IInterface* /*context2*/) {
    QS_ASSERT(writer, kUnit);
    SetWriter(std::move(writer));
}

void Tqs_HTMLCodeColorizer::OutputToken(TqsDelphiToken& token) {
    // Needed for the default case, which only appends; without it the previous token would be
    // written again.
    buffer_.clear();
    switch (token.GetKind()) {
        case dtkSpecialCharPair: {
            const auto pair = static_cast<TDelphiToken_SpecialCharPair&>(token).PairId();
            // PairId is the index into the table, so the order of the entries must follow the ids:
            // 0 gives "&lt;=", stored already escaped because it bypasses AppendCodeForHTML. An id
            // past the nine entries raises an error instead of reading beyond the table.
            if (pair >= std::size(kCharPairs))
                RaiseInternalError("Unhandled charPair in Tqs_HTMLCodeColorizer.OutputToken",
                                   "Tqs_HTMLCodeColorizer.OutputToken");
            buffer_ = kCharPairs[pair];
            break;
        }
        case dtkReservedWord:
        case dtkDirective:
            buffer_ = "<B>";
            AppendCodeForHTML(buffer_, token.GetText());
            buffer_ += "</B>";
            break;
        case dtkComment:
        case dtkDocComment:
            buffer_ = "<Font Color=\"#0000DD\">";
            AppendCodeForHTML(buffer_, token.GetText());
            buffer_ += "</Font>";
            break;
        case dtkQuotedString:
            buffer_ = "<Font Color=\"#119911\">";
            AppendCodeForHTML(buffer_, token.GetText());
            buffer_ += "</Font>";
            break;
        default:
            // Special characters among them: "&", "<" and ">" escaped.
            AppendCodeForHTML(buffer_, token.GetText());
            break;
    }
    Writer().WriteString(buffer_);
}

}  // namespace vessaro
