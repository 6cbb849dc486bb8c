/*
 * Runs the units-in-project parse, which fills the cache, then reads the project's units back from
 * that cache into one structure. The parse's counts steer the second half: they tell which files
 * to skip and which missing units to note as left out. Both halves share the directory listings
 * and the event type registry.
 */
#include "sourceanalysis/units/project_units.h"

#include <algorithm>
#include <memory>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/directory_listing_cache.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/units/units_info.h"
#include "sourceanalysis/units/units_in_project_settings.h"

namespace vessaro {

namespace {

// Names are compared as exact strings, so a different spelling of the same path does not match.
bool IsFailedFile(const UnitsInProjectCounts& counts, const std::string& fileName) {
    return std::find(counts.FailedFiles.begin(), counts.FailedFiles.end(), fileName) != counts.FailedFiles.end();
}

}  // namespace

TqsProjectUnits ParseProjectUnits(IVessaroProject* project, IQ4RDelphiUnitsDatabase& cache,
                                  IntfPtr<IqsProcessingMessages> messages,
                                  IntfPtr<IQ4XStatusReporter> statusReporter) {
    if (!project) RaiseNilParameterError("ParseProjectUnits", "i_project");
    TqsProjectUnits result;
    IntfPtr<IqsDelphiParserSettings> settings;
    // The parse and the loads look in the same directories: each is read once.
    const auto listings = std::make_shared<DirectoryListingCache>();
    {
        // The parser lives for the parse only; its registry stays.
        IntfPtr<TQ4R_UnitsInProjectParser> parser(new TQ4R_UnitsInProjectParser(project, &cache, listings));
        // The result takes its own reference here, before the parser is released at the end of the
        // block.
        result.EventTypes = IntfPtr<IqsEventTypeProvider>(parser->Registry().get());
        // The units are read back under the settings they were parsed with.
        settings = MakeProjectParserSettings(*project, messages, parser->Registry(), listings).Full;
        // Moves messages away, so the settings above must be made first.
        result.Counts = parser->ParseAllUnits(std::move(messages), std::move(statusReporter));
    }
    result.Structure = IntfPtr<TQ4RUnitStructure>(new TQ4RUnitStructure);
    for (const LeftOutUnitFile& file : result.Counts.LeftOut) result.Structure->AddLeftOutFile(file.FileName);
    TStringList files;
    project->CollectFiles(kCollectDelphiUnits, &files);
    const int version = project->GetDelphiVersion();
    for (int i = 0; i < files.Count(); ++i) {
        // A file listed twice is loaded once: the second time its unit is already found.
        if (result.Structure->FindUnitByFileName(files[i]) || result.Structure->IsLeftOutFile(files[i])) continue;
        // A file without a usable record becomes left out only if the parse counted it as failed.
        if (std::unique_ptr<TOPascal_Unit> unit = cache.LoadUnit(files[i], version, false, *settings))
            result.Structure->AddUnit(std::move(unit));
        else if (IsFailedFile(result.Counts, files[i]))
            result.Structure->AddLeftOutFile(files[i]);
    }
    // Linking waits for the last unit, since an ancestor may be declared in a file later in the
    // list.
    result.Structure->Link();
    return result;
}

}  // namespace vessaro
