/*
 * Turns a list of unit files into a filled Delphi model and a count of files that failed. The
 * files are parsed together, those missing from the unit structure are reported, and the model is
 * built from the rest. Group doc tags must be built on the units before the model is filled.
 */
#include "tools/delphi_model_sources.h"

#include <ostream>

#include "framework/components/silent_status_reporter.h"
#include "objectmodel/delphimodel/delphi_model_builder.h"
#include "objectmodel/object_model_interfaces.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "tools/unit_arguments.h"
#include "tools/units_as_project.h"

namespace vessaro::tool {

DelphiModelFromSources FillDelphiModelFromSources(const std::vector<std::string>& files,
                                                  const UnitArguments& arguments, std::ostream& messages) {
    DelphiModelFromSources result;
    const UnitsAsProject parsed = ParseUnitsAsProject(files, arguments);
    TQ4RUnitStructure& structure = *parsed.units.Structure;
    // A file left out on purpose is not a failure. parsed.files runs parallel to `files`; the
    // message uses the name as the caller gave it.
    for (size_t i = 0; i < files.size(); ++i)
        if (!structure.FindUnitByFileName(parsed.files[i]) && !structure.IsLeftOutFile(parsed.files[i])) {
            messages << files[i] << ": not parsed (vessaro-tool pascal parse shows why)\n";
            ++result.notParsed;
        }
    // What the build does to the units before it fills the model.
    for (int i = 0; i < structure.UnitCount(); ++i) structure.GetUnit(i)->BuildGroupDocTags();
    result.delphiCode =
        BuildDelphiModel(&structure, IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter).get());
    return result;
}

}  // namespace vessaro::tool
