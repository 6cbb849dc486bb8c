// Filling a command's category system from category files and tagged units.

#include "tools/unit_categories.h"

#include <iostream>

#include "framework/components/silent_status_reporter.h"
#include "output/categories/category_interfaces.h"
#include "output/categorytasks/category_structure_builder.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "tools/units_as_project.h"

namespace vessaro::tool {

int FillCategories(IqsCategorySystem& categories, const std::vector<std::string>& catdocs,
                   const UnitsAsProject* parsed, const std::vector<std::string>& sources, bool implementation) {
    // A failure only sets the result to 1; the remaining files are still worked through.
    int result = 0;
    for (const std::string& catdoc : catdocs)
        if (!categories.LoadFromFile(catdoc, 0)) {
            std::cerr << catdoc << ": no category file read\n";
            result = 1;
        }
    if (!parsed) return result;
    std::vector<TqsCategorySourceFile> files;
    for (size_t i = 0; i < parsed->files.size(); ++i) {
        TOPascal_Unit* unit = parsed->units.Structure->FindUnitByFileName(parsed->files[i]);
        // Skipped without a message or a failure, since ParseUnitsAsProject has already warned
        // about files left out.
        if (!unit && parsed->units.Structure->IsLeftOutFile(parsed->files[i])) continue;
        if (!unit) {
            // Names the file as the caller wrote it when sources has an entry at this index, else
            // by its full name; sources must therefore be in the order of parsed->files.
            std::cerr << (i < sources.size() ? sources[i] : parsed->files[i])
                      << ": not parsed (vessaro-tool pascal parse shows why)\n";
            result = 1;
            continue;
        }
        // Pairs the name the parsed unit declares with the full file name it was found by.
        files.push_back({unit->Name, parsed->files[i]});
    }
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    // Runs even if some files failed, with the units that did parse.
    BuildCategoryStructure(*parsed->units.Structure, files, categories, implementation, *reporter);
    return result;
}

}  // namespace vessaro::tool
