// Parsing a unit again whose cached bodies do not read, and storing it anew.
#include "sourceanalysis/units/unit_parsed_again.h"

#include <optional>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/logging/warning_count.h"
#include "foundation/messages/processing_messages.h"
#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/doctags/documented_object.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/delphi_units_database.h"

namespace vessaro {

std::unique_ptr<TOPascal_UnitImplementation> ImplementationParsedAgain(
    IQ4RDelphiUnitsDatabase& cache, const std::string& fileName, int delphiVersion,
    const IntfPtr<IqsDelphiParserSettings>& settings) {
    const std::optional<SourceStamp> before = SourceFileStamp(fileName);
    if (!before) return nullptr;
    const IntfPtr<IqsProcessingMessages> messages = settings->GetProcessingMessages();
    const int messagesBefore = messages ? messages->Count() : 0;
    const WarningCount warnings;
    std::unique_ptr<TOPascal_Unit> unit;
    UnitParseInputs inputs;
    // The parse looks at the doc tags of a unit of its own, gone when it
    // returns: what the caller's work notes of the tags it read (a topic
    // file's record of them) must not hear of it.
    const struct QuietReads {
        DocTagReads* installed = std::exchange(currentDocTagReads, nullptr);
        ~QuietReads() { currentDocTagReads = installed; }
    } quietReads;
    try {
        IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
        unit = parser->ParseUnit(fileName, settings);
        inputs = parser->InputsRead();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        return nullptr;
    }
    if (!unit) return nullptr;
    inputs.reported = warnings.Count() + ((messages ? messages->Count() : 0) - messagesBefore);
    inputs.source = before;
    if (SourceFileStamp(fileName) == before) cache.StoreUnit(fileName, delphiVersion, unit.get(), inputs);
    const TOPascal_UnitImplementation* implementation = unit->Implementation();
    if (!implementation) return nullptr;
    // The bodies as a load from the record gives them (the parser's keep
    // what the parse needed besides).
    MemoryStream stream;
    L1SaveObjectToDelphiStream(const_cast<TOPascal_UnitImplementation*>(implementation), &stream);
    return ImplementationOfStoredForm(stream.Bytes());
}

}  // namespace vessaro
