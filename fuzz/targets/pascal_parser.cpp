// The Object Pascal parser over a unit and its include files (an input of
// named files, the first "Unit1.pas"), reading doc comments and the
// implementation section. A unit that comes out is stored through the filer
// and must read back and store the same bytes again.

#include <memory>

#include "foundation/base/string_list.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/pascal_fuzzing.h"
#include "fuzz/stored_forms_fuzzing.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/quiet_parse_settings.h"

namespace vessaro::fuzz {

int PascalParser(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const TMemorySourceFiles files(SplitNamedFiles(AsText(data, size), "Unit1.pas"));
    if (files.Find(std::string(kPascalDirectory) + "Unit1.pas").empty()) return 0;
    TStringList defines;
    for (const char* symbol : {"VER170", "WIN32", "MSWINDOWS"}) defines.Add(symbol);
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    const IntfPtr<IqsDelphiParserSettings> settings = QuietDocParseSettings(&defines, messages);
    settings->SetParseImplementation(true);
    IntfPtr<TMemoryDelphiParser> parser(new TMemoryDelphiParser(files));
    Expect([&] {
        std::unique_ptr<TOPascal_Unit> unit = parser->ParseUnit(std::string(kPascalDirectory) + "Unit1.pas", settings);
        files.FeedTo(*messages);
        if (unit) CheckStoredRoundTrip(*unit, "the parsed unit");
    });
    parser->Detach();
    return 0;
}

}  // namespace vessaro::fuzz
