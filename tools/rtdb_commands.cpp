/*
 * Adds two commands to the tool's table: one lists the symbol table kept in a run-time database
 * file, the other makes such a file from source units. Building goes from the command line to a
 * parsed project, then to the list of units that were found in it, and last to the database
 * builder, which gets that list with a filter for the members. Units that could not be parsed are
 * reported and counted, but do not stop the others from being written. Both commands print to the
 * stream they are given and answer with the exit code.
 */
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database.h"
#include "sourceanalysis/symbols/runtime_database_builder.h"
#include "sourceanalysis/symbols/runtime_database_dump.h"
#include "tools/tool_commands.h"
#include "tools/unit_arguments.h"
#include "tools/units_as_project.h"

namespace vessaro::tool {

namespace {

// Opens the file read-only, as the browser does, and lists its symbol table.
int DumpRunTimeDatabase(const std::vector<std::string>& args, std::ostream& out) {
    // The table is loaded while the file is attached and printed after Detach, so the listing
    // comes from what the database object holds in memory. The object must therefore live until
    // DumpSymbolTable is done. Reading args[0] relies on the argument count of 1 in the command
    // table.
    TL1Vessaro_RunTimeDatabase database;
    database.Attach(args[0], false, true);
    database.LoadSymbolTable();
    database.Detach();
    out << DumpSymbolTable(*database.SymbolTable());
    return 0;
}

// Used for both the usage message and the command table, so the two texts stay the same.
const char* const kBuildUsage = "-o <file.Q4R> [--only-included] [-D DEFINE]... [-I DIRECTORY]... <unit-file>...";

// Parses the files as the units of one project and writes their symbol
// table into the file, as a help build does. With --only-included, what is
// hidden from the help is left out.
int BuildRunTimeDatabaseFile(const std::vector<std::string>& args, std::ostream& out) {
    UnitArguments units;
    std::string output;
    bool onlyIncluded = false;
    bool usage = false;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        // The unit options get the first look at each argument. Only what Read declines reaches
        // the tests below.
        if (units.Read(args, i)) continue;
        const std::string& arg = args[i];
        // An -o without a following argument falls through to the last branch, since it begins
        // with a dash. An empty argument ends there too.
        if (arg == "-o" && i + 1 < args.size())
            output = args[++i];
        else if (arg == "--only-included")
            onlyIncluded = true;
        else if (!arg.empty() && arg[0] != '-')
            files.push_back(arg);
        else
            usage = true;
    }
    // Checked after the whole loop, so a wrong argument, a missing output and a missing unit file
    // all lead to the same message and exit code 2.
    if (usage || output.empty() || files.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool rtdb build " << kBuildUsage << '\n';
        return 2;
    }
    // The structure reference below points into this object, which has to stay alive until the
    // database is built.
    const UnitsAsProject parsed = ParseUnitsAsProject(files, units);
    TQ4RUnitStructure& structure = *parsed.units.Structure;
    TStringList unitNames;
    int failed = 0;
    // parsed.files runs parallel to files: the same index gives the name the project knows and the
    // name as typed. Look-ups use the first, the message uses the second.
    for (size_t i = 0; i < files.size(); ++i) {
        if (structure.FindUnitByFileName(parsed.files[i])) {
            // A file the structure has left out is neither written nor counted as failed. With one
            // file parsed, one left out and one broken, unitNames holds one name and failed is 1.
            unitNames.Add(parsed.files[i]);
        } else if (!structure.IsLeftOutFile(parsed.files[i])) {
            out << files[i] << ": not parsed (vessaro-tool pascal parse shows why)\n";
            ++failed;
        }
    }
    // Both branches are wrapped so that the conditional has one type. This pointer also owns the
    // calculator while the builder below works with the bare pointer.
    IntfPtr<IQ4RIncludeCalculator> memberFilter =
        onlyIncluded ? IntfPtr<IQ4RIncludeCalculator>(new TQ4RTrivialIncludeCalculator(TOPascal_Visibility::Private))
                     : IntfPtr<IQ4RIncludeCalculator>(new TQ4RIncludeCalculator_IncludeEverything);
    // The directory of the file is made when missing, which needs its full
    // name.
    const std::string fileName = ExpandFileNameRelativeTo(".", output);
    const std::unique_ptr<TL1OPascalSymbolTable> table = BuildRunTimeDatabase(
        true, fileName, unitNames, &structure, nullptr, {}, memberFilter.get(), onlyIncluded);
    // The count is taken from the table that was built, not from the arguments. The message shows
    // the output name as typed, while the builder got the full name.
    out << table->UnitCount() << " units written to " << output << ", " << failed << " not parsed\n";
    // Exit code 1 does not mean that nothing was written: the units that did parse are in the
    // database by now.
    return failed > 0 ? 1 : 0;
}

}  // namespace

// The dump takes exactly one argument and does not check it again. The build takes any number and
// checks them itself.
void AddRuntimeDatabaseCommands(CommandTable& table) {
    table.push_back({"rtdb dump", "<file.Q4R>",
                     "the symbol table of a run-time database: per unit its classes and interfaces with ancestor "
                     "and members (information byte in hex), routines, types, variables, constants, resource "
                     "strings",
                     1, DumpRunTimeDatabase});
    table.push_back({"rtdb build", kBuildUsage,
                     "parses the files as the units of one project and writes their symbol table into the "
                     "run-time database, creating it when missing; prints \"<N> units written to <file>, <M> not parsed\"",
                     kAnyArgumentCount, BuildRunTimeDatabaseFile});
}

}  // namespace vessaro::tool
