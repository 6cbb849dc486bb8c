// The Delphi-model command: parse units as one project, fill the Delphi
// model from them as a build does, and print the model read back from the
// object model, then the universe population.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "framework/components/component_registry.h"
#include "framework/components/silent_status_reporter.h"
#include "framework/resources/resource_package_startup.h"
#include "mainwindow/registration.h"
#include "objectmodel/delphimodel/delphi_model_builder.h"
#include "objectmodel/delphimodel/delphi_model_dump.h"
#include "objectmodel/object_models_access.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "tools/tool_commands.h"
#include "tools/unit_arguments.h"
#include "tools/units_as_project.h"

namespace vessaro::tool {

namespace {

const char* const kDelphiModelUsage = "[-D DEFINE]... [-I DIRECTORY]... <unit-file>...";

int PrintDelphiModel(const std::vector<std::string>& args, std::ostream& out) {
    UnitArguments units;
    std::vector<std::string> files;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (units.Read(args, i)) continue;
        if (!args[i].empty() && args[i][0] != '-')
            files.push_back(args[i]);
        else
            usage = true;
    }
    if (usage || files.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool objectmodel delphi " << kDelphiModelUsage << '\n';
        return 2;
    }
    // The models as start-up loads them from the packages beside the program.
    RegisterAllComponents();
    const IntfPtr<IQ4XApplication> registry = CreateQ4XApplication();
    struct Cleanup {
        ~Cleanup() { TheComponentRegistry() = nullptr; }
    } cleanup;
    const size_t shownBefore = HeadlessHost().Shown().size();
    LoadComponentPackages();
    LoadSchemasDirectoryPackage();
    if (HeadlessHost().Shown().size() != shownBefore) return 1;
    CompleteObjectModels();

    const UnitsAsProject parsed = ParseUnitsAsProject(files, units);
    TQ4RUnitStructure& structure = *parsed.units.Structure;
    int failed = 0;
    for (size_t i = 0; i < files.size(); ++i)
        if (!structure.FindUnitByFileName(parsed.files[i])) {
            out << files[i] << ": not parsed (vessaro-tool pascal parse shows why)\n";
            ++failed;
        }
    // What the build does to the units before it fills the model.
    for (int i = 0; i < structure.UnitCount(); ++i) structure.GetUnit(i)->BuildGroupDocTags();
    const IntfPtr<IQ4X_Object> delphiCode =
        BuildDelphiModel(&structure, IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter).get());
    out << DumpDelphiModel(delphiCode.get());
    out << "universe population " << Q4X_GetObjectModels()->GetUniversePopulation() << '\n';
    return failed > 0 ? 1 : 0;
}

}  // namespace

void AddDelphiModelCommands(CommandTable& table) {
    table.push_back({"objectmodel delphi", kDelphiModelUsage,
                     "parses the files as the units of one project, fills the Delphi model from them as a build "
                     "does and prints it indented (units; classes and interfaces with their properties, methods "
                     "and events and their visibility; routines; variables, constants, types and resource "
                     "strings; each item's summary), then the universe population",
                     kAnyArgumentCount, PrintDelphiModel});
}

}  // namespace vessaro::tool
