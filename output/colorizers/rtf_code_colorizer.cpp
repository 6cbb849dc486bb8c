// Object Pascal tokens as RTF, written as they stand into the RTF writer.

#include "output/colorizers/rtf_code_colorizer.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/writer.h"
#include "output/rtf/help_font_table.h"
#include "output/rtf/rtf_writer.h"
#include "sourceanalysis/parsing/delphi_tokens.h"

namespace vessaro {

namespace {
// Writes tokens as RTF to the bound writer, with the formatting chosen by the kind of token. Bind
// looks up the number of the code font in the context's table and builds it into the prefixes, so
// it must run before BeginCode writes one of them.
constexpr const char* kUnit = "L1CodeColorizers";
}

std::string CodeTextToRtf(std::string_view text) { return RTFCharacters(PlainTextToRtf(text, "   ")); }

void Tqs_RTFCodeColorizer::Bind(IntfPtr<IqsWriter> writer, IntfPtr<IVessaro_CombinedLinkTranslator> /*translator*/,
                                IInterface* context, IInterface* /*context2*/) {
    QS_ASSERT(writer, kUnit);
    auto* tables = dynamic_cast<IqsRTFColorizerContext*>(context);
    QS_ASSERT(tables, kUnit);
    const std::string font = std::to_string(tables->GetFontTable().GetFontNr(kCodeFontName));
    SetWriter(std::move(writer));
    // With font number 3 this is "\line{\f3 ", where the blank ends the control word. The brace
    // opens a group that the suffix closes, so the font does not reach the text after the code.
    SetBlockPrefix("\\line{\\f" + font + " ");
    SetInlinePrefix("{\\f" + font + " ");
    SetBlockSuffix("\\line}");
    SetInlineSuffix("}");
}

void Tqs_RTFCodeColorizer::OutputToken(TqsDelphiToken& token) {
    const std::string text = token.GetText();
    switch (token.GetKind()) {
        case dtkReservedWord:
        case dtkDirective:
            // The group ends the bold after the word. The text goes out unconverted here, unlike
            // in the other cases.
            Writer().WriteString("{\\b " + text + "}");
            break;
        case dtkIdentifier:
            Writer().WriteString(RTFCharacters(text));
            break;
        case dtkComment:
        case dtkDocComment:
            Writer().WriteString("{\\cf0\\b\\fs16 " + CodeTextToRtf(text) + "}");
            break;
        default:
            Writer().WriteString(CodeTextToRtf(text));
            break;
    }
}

}  // namespace vessaro
