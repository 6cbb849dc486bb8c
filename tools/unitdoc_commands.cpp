/*
 * Writes one documentation file for each Object Pascal unit it is given. The arguments are first
 * sorted into unit options, target directory and source files, then all sources are parsed
 * together before the first document is touched. After that each file is handled on its own, so a
 * document that cannot be updated is reported and counted while the others go on. The exit code is
 * 2 for wrong usage, 1 if any file failed and 0 otherwise.
 */
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/markup/markup_parser_registration.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/unitdocs/unit_doc_file_updater.h"
#include "tools/tool_commands.h"
#include "tools/unit_arguments.h"
#include "tools/units_as_project.h"

namespace vessaro::tool {

namespace {

const char* const kUpdateUsage = "[-D DEFINE]... [-I DIRECTORY]... --dir DIR <unit-file>...";

struct TUpdateArguments {
    UnitArguments units;
    std::string directory;
    std::vector<std::string> files;
};

// False for an unknown option, an empty word, an option without its value, or when the directory
// or the files are missing.
bool ReadArguments(const std::vector<std::string>& args, TUpdateArguments& result) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Goes first because Read also moves i past a separate value: in "-D X A.pas", X is
        // consumed here and does not become a source file.
        if (result.units.Read(args, i)) continue;
        const std::string& arg = args[i];
        if (arg == "--dir" && i + 1 < args.size())
            result.directory = args[++i];
        else if (!arg.empty() && arg[0] != '-')
            result.files.push_back(arg);
        else
            return false;
    }
    return !result.directory.empty() && !result.files.empty();
}

// Parses the files as the units of one project, then creates or refreshes
// <DIR>/<source name>.UnitDoc for every unit; prints each file written and a
// closing count.
int UpdateUnitDocFiles(const std::vector<std::string>& args, std::ostream& out) {
    TUpdateArguments arguments;
    if (!ReadArguments(args, arguments)) {
        std::cerr << "vessaro-tool: usage: vessaro-tool unitdoc update " << kUpdateUsage << '\n';
        return 2;
    }
    RegisterMarkupParser();
    // A missing directory is created, which needs its full name.
    const std::string directory = ExpandFileNameRelativeTo(".", arguments.directory);
    // The units as a build reads them: parsed as one project.
    const UnitsAsProject parsed = ParseUnitsAsProject(arguments.files, arguments.units);
    int written = 0;
    int failed = 0;
    for (size_t i = 0; i < arguments.files.size(); ++i) {
        const std::string& fileName = arguments.files[i];
        // The same index serves both lists, because ParseUnitsAsProject adds one full name for
        // each argument, in order.
        TOPascal_Unit* unit = parsed.units.Structure->FindUnitByFileName(parsed.files[i]);
        // A left-out file counts neither as written nor as failed. Of three files with one left
        // out, one unparsed and one written, the closing line says 1 written and 1 failed, and the
        // result is 1.
        if (!unit && parsed.units.Structure->IsLeftOutFile(parsed.files[i])) continue;
        if (!unit) {
            out << fileName << ": not parsed (vessaro-tool pascal parse shows why)\n";
            ++failed;
            continue;
        }
        const std::string docFileName = JoinPath(directory, ExtractFileNameOnly(fileName) + ".UnitDoc");
        // Must be asked before the update, which creates a file that was not there; afterwards
        // "created" could not be told from "updated".
        const bool existed = FileExists(docFileName);
        try {
            UpdateDocFile(*unit, docFileName);
        } catch (const EAbort&) {
            out << docFileName << ": not updated (the file could not be loaded, or its directory was refused)\n";
            ++failed;
            continue;
        } catch (const std::exception& error) {
            out << docFileName << ": not updated: " << error.what() << '\n';
            ++failed;
            continue;
        }
        out << (existed ? "updated " : "created ") << docFileName << '\n';
        ++written;
    }
    out << written << " unit-doc files written to " << directory << ", " << failed << " failed\n";
    return failed > 0 ? 1 : 0;
}

}  // namespace

void AddUnitDocCommands(CommandTable& table) {
    table.push_back({"unitdoc update", kUpdateUsage,
                     "parses the files as the units of one project and creates or refreshes <DIR>/<unit file "
                     "name>.UnitDoc for every unit (a copy of the previous file is kept as .bak); prints each file as \"created <file>\" or \"updated <file>\", then "
                     "\"<N> unit-doc files written to <DIR>, <M> failed\"",
                     kAnyArgumentCount, UpdateUnitDocFiles});
}

}  // namespace vessaro::tool
