/*
 * Parses command-line files as one project against a throwaway unit cache. The file names are made
 * full first, since the parsed structure is later searched by those same names. A scratch
 * directory, the cache tables in it and the database over them are then set up in that order, and
 * leaving the function takes them down in reverse.
 */
#include "tools/units_as_project.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "foundation/base/errors.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "framework/components/silent_status_reporter.h"
#include "framework/properties/global_settings.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/cache/directory_units_table_provider.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/file_list_project.h"
#include "tools/unit_arguments.h"

namespace vessaro::tool {

namespace {

namespace fs = std::filesystem;

// A directory only this user can enter, removed with the object.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "vessaro-tool-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer, and
        // pattern then holds the real name. If it fails, the constructor throws and the destructor
        // never runs.
        if (!::mkdtemp(pattern.data()))
            throw Exception("Unable to create a scratch directory for the parsed-unit cache in " +
                            fs::temp_directory_path().string() + ": " + std::strerror(errno));
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        // With the error code, a file-system error is not thrown; an exception leaving a
        // destructor would end the program.
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

std::string FullUnitFileName(const std::string& argument) {
    // Works on the text alone, without following symbolic links: in /home/lib, "src/../Shapes.pas"
    // becomes "/home/lib/Shapes.pas".
    return fs::absolute(argument).lexically_normal().string();
}

UnitsAsProject ParseUnitsAsProject(const std::vector<std::string>& files, const UnitArguments& arguments) {
    UnitsAsProject result;
    for (const std::string& file : files) result.files.push_back(FullUnitFileName(file));
    result.messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
    IntfPtr<IVessaroProject> project(new TqsFileListProject(result.files, arguments.directories, arguments.defines,
                                                            VessaroSettings().GetDefaultDelphiVersion()));
    // The tables close before their directory goes.
    const ScratchDirectory scratch;
    TdmCacheTables tables;
    IntfPtr<TqsDatasetProviderList> providers(new TqsDatasetProviderList);
    providers->Register(IntfPtr<IqsDatasetProvider>(new TDirectoryDelphiUnitsTableProvider(tables, scratch.Path())));
    auto cache = MakeInterface<TQ4RDelphiUnitsDatabase>(*providers);
    result.units = ParseProjectUnits(project.get(), *cache, result.messages,
                                     IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter));
    for (const LeftOutUnitFile& file : result.units.Counts.LeftOut) std::cerr << "warning: " << file.Warning << '\n';
    return result;
}

}  // namespace vessaro::tool
