// The Object Pascal lexer over a unit and its include files (an input of
// named files, the first "Unit1.pas"): every token is read whole, include
// directives are followed as the preprocessing lexer follows them, and
// message positions are computed at the end.

#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/pascal_fuzzing.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro::fuzz {

int PascalLexer(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const TMemorySourceFiles files(SplitNamedFiles(AsText(data, size), "Unit1.pas"));
    if (files.Find(std::string(kPascalDirectory) + "Unit1.pas").empty()) return 0;
    IntfPtr<TMemoryDelphiLexer> lexer(new TMemoryDelphiLexer(files));
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetDoubleByteAware(size % 2 == 1);
    Expect([&] {
        lexer->SetSourceFile(std::string(kPascalDirectory) + "Unit1.pas");
        std::size_t bytes = 0;
        while (TqsDelphiToken* token = lexer->NextToken()) {
            bytes += token->GetText().size() + token->GetDisplayText().size();
            if (token->GetKind() == dtkCompDirective) {
                const auto* directive = static_cast<TDelphiToken_CompDirective*>(token);
                if (directive->GetDirectiveKind() == cdInclude) lexer->HandleInclude(directive);
            }
        }
        files.FeedTo(*messages);
    });
    lexer->Detach();
    return 0;
}

}  // namespace vessaro::fuzz
