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
#include "framework/resources/resource_package_startup.h"
#include "app/vessaro/registration.h"
#include "objectmodel/delphimodel/delphi_model_dump.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_models_access.h"
#include "tools/delphi_model_sources.h"
#include "tools/tool_commands.h"
#include "tools/unit_arguments.h"

namespace vessaro::tool {

namespace {

const char* const kDelphiModelUsage = "[-D DEFINE]... [-I DIRECTORY]... <unit-file>...";

// Answers 2 for a usage error, and 1 when loading showed a message or a file did not parse.
int PrintDelphiModel(const std::vector<std::string>& args, std::ostream& out) {
    UnitArguments units;
    std::vector<std::string> files;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // The unit options get the first look at each argument; what they do not take is a file,
        // or a usage error if it is empty or starts with '-'.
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
        // Clears the global registry pointer on each return and on exceptions, before the local
        // `registry` lets go of it.
        ~Cleanup() { TheComponentRegistry() = nullptr; }
    } cleanup;
    // Loading problems show up as messages on the headless host, not as a return value. The count
    // is taken before the packages load and compared afterwards: if it goes from 0 to 1, the
    // command stops with 1 instead of filling a model from incomplete packages.
    const size_t shownBefore = HeadlessHost().Shown().size();
    LoadComponentPackages();
    LoadSchemasDirectoryPackage();
    if (HeadlessHost().Shown().size() != shownBefore) return 1;
    // Comes after both loads and before the model is filled, which needs the object models ready.
    CompleteObjectModels();

    // Lines about files that did not parse go to `out` as well, so they stand ahead of the model.
    const DelphiModelFromSources model = FillDelphiModelFromSources(files, units, out);
    out << DumpDelphiModel(model.delphiCode.get());
    out << "universe population " << Q4X_GetObjectModels()->GetUniversePopulation() << '\n';
    // The model of the files that did parse is printed in any case: with one failure among three
    // files the output covers the other two and the exit code is 1.
    return model.notParsed > 0 ? 1 : 0;
}

}  // namespace

void AddDelphiModelCommands(CommandTable& table) {
    // Any argument count is accepted here, as PrintDelphiModel refuses a call without files
    // itself.
    table.push_back({"objectmodel delphi", kDelphiModelUsage,
                     "parses the files as the units of one project, fills the Delphi model from them as a build "
                     "does and prints it indented (units; classes and interfaces with their properties, methods "
                     "and events and their visibility; routines; variables, constants, types and resource "
                     "strings; each item's summary), then the universe population",
                     kAnyArgumentCount, PrintDelphiModel});
}

}  // namespace vessaro::tool
