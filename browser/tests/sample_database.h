#pragma once
// The run-time database of the sample library (samples/SampleLib) as a
// help build writes it: its units parsed through a unit cache of their own
// in a scratch folder, every member included. For the widget tests and
// the screenshots, which show the browser on a real library.

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/silent_status_reporter.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/cache/directory_units_table_provider.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database_builder.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/file_list_project.h"
#include "sourceanalysis/units/project_units.h"

namespace vessaro::browser_tests {

// Writes the database of the sample's units (sampleDir: the folder that
// holds Source and Inc) into fileName; scratch is where the unit cache
// goes. The number of units written.
inline int WriteSampleLibraryDatabase(const std::string& sampleDir, const std::string& scratch,
                                      const std::string& fileName) {
    std::vector<std::string> files;
    for (const char* unit : {"SmplBase", "SmplCanvas", "SmplGroups", "SmplShapes"})
        files.push_back(std::filesystem::absolute(sampleDir + "/Source/" + unit + ".pas").lexically_normal().string());
    std::filesystem::create_directories(scratch);
    TdmCacheTables tables;
    IntfPtr<TqsDatasetProviderList> providers(new TqsDatasetProviderList);
    providers->Register(IntfPtr<IqsDatasetProvider>(new TDirectoryDelphiUnitsTableProvider(tables, scratch)));
    auto cache = MakeInterface<TQ4RDelphiUnitsDatabase>(*providers);
    IntfPtr<IVessaroProject> project(
        new TqsFileListProject(files, {sampleDir + "/Source", sampleDir + "/Inc"}, {}, 7));
    const TqsProjectUnits units = ParseProjectUnits(project.get(), *cache,
                                                    IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
                                                    IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter));
    TStringList unitNames;
    for (const std::string& file : files)
        if (units.Structure->FindUnitByFileName(file)) unitNames.Add(file);
    IntfPtr<IQ4RIncludeCalculator> memberFilter(new TQ4RIncludeCalculator_IncludeEverything);
    return BuildRunTimeDatabase(true, fileName, unitNames, units.Structure.get(), nullptr, {}, memberFilter.get(),
                                false)
        ->UnitCount();
}

}  // namespace vessaro::browser_tests
