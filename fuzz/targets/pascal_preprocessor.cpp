// The preprocessing lexer over a unit and its include files (an input of
// named files, the first "Unit1.pas"), with a few symbols defined: every
// visible token, skipped section and directive is read whole.

#include "foundation/base/string_list.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/pascal_fuzzing.h"

namespace vessaro::fuzz {

int PascalPreprocessor(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const TMemorySourceFiles files(SplitNamedFiles(AsText(data, size), "Unit1.pas"));
    if (files.Find(std::string(kPascalDirectory) + "Unit1.pas").empty()) return 0;
    TStringList defines;
    for (const char* symbol : {"VER170", "WIN32", "MSWINDOWS"}) defines.Add(symbol);
    IntfPtr<TMemoryPreprocessingLexer> lexer(new TMemoryPreprocessingLexer(files));
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    lexer->SetNextProcessingMessages(messages);
    lexer->SetDefines(&defines);
    Expect([&] {
        lexer->SetSourceFile(std::string(kPascalDirectory) + "Unit1.pas");
        std::size_t bytes = 0;
        while (TqsDelphiToken* token = lexer->NextToken()) bytes += token->GetText().size() + token->GetDisplayText().size();
        files.FeedTo(*messages);
    });
    lexer->Detach();
    return 0;
}

}  // namespace vessaro::fuzz
