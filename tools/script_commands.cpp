// script generate|tokens|check: the colouring script made from a schema,
// the token runs a script gives a file, and a script's compile errors.

#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editors/schemas/language_scripts.h"
#include "editors/schemas/script_compiler.h"
#include "editors/schemas/script_engine.h"
#include "editors/schemas/script_generator.h"
#include "editors/schemas/script_provider.h"
#include "editors/schemas/script_sections.h"
#include "foundation/base/ansi_text.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_io.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/markup/schema_file.h"
#include "framework/components/program_directories.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// A built-in schema by name, else a schema file ("*.schema").
TSGML_DTD* SchemaNamed(const std::string& nameOrFile, std::unique_ptr<TSGML_DTD>& loaded) {
    // The result has two kinds of owner. For the built-in schema, loaded stays null; for a file,
    // loaded owns the schema, and the caller must keep it as long as the pointer is used. The
    // built-in name is compared first, so it wins over a file of that name.
    if (SameText(nameOrFile, "QSHelpSource")) return &TheHelpSourceDTD();
    if (!std::filesystem::is_regular_file(nameOrFile))
        throw std::runtime_error("no schema \"" + nameOrFile + "\": neither QSHelpSource nor a schema file");
    IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromFile(nameOrFile, &TheQSSchemaDTD());
    std::string problem;
    // A null result means the document was not accepted as a schema, and problem then goes into
    // the message.
    loaded = ReadSchemaFromDocument(*document, problem);
    if (!loaded) throw std::runtime_error("schema file \"" + nameOrFile + "\": " + problem);
    return loaded.get();
}

// Reads the options, finds the schema and prints the generated script. Wrong arguments are thrown
// as an error with the usage text, not returned as an exit code.
int Generate(const std::vector<std::string>& args, std::ostream& out) {
    // Today's date unless --date replaces it. A fixed text keeps the output from changing with the
    // day.
    std::string date = ShortDateText(std::time(nullptr));
    // The name is appended directly, so ProgramDirectory has to end with a separator.
    std::string sections = ProgramDirectory() + "Sections.txt";
    std::string schemaName;
    for (size_t i = 0; i < args.size(); ++i) {
        // The conditional picks the variable to assign to, so one branch serves both options. It
        // reads args[i] before i is moved on to the value.
        if ((args[i] == "--date" || args[i] == "--sections") && i + 1 < args.size()) {
            (args[i] == "--date" ? date : sections) = args[i + 1];
            ++i;
        } else if (schemaName.empty() && args[i].rfind("--", 0) != 0) {
            // Only one schema name is taken. A second one, an unknown option with two dashes, or
            // an option without its value ends in the usage error.
            schemaName = args[i];
        } else {
            throw std::runtime_error("usage: vessaro-tool script generate [--date TEXT] [--sections FILE] SCHEMA");
        }
    }
    if (schemaName.empty())
        throw std::runtime_error("usage: vessaro-tool script generate [--date TEXT] [--sections FILE] SCHEMA");
    // Has to come before SchemaNamed, which may parse a schema file.
    RegisterMarkupParser();
    std::unique_ptr<TSGML_DTD> loaded;
    TSGML_DTD* schema = SchemaNamed(schemaName, loaded);
    out << GenerateSchemaScript(*schema, LoadScriptSections(sections), date);
    return 0;
}

// A script file, or a name the script provider knows (a language or a schema).
ColourScript ScriptNamed(const std::string& name) {
    // The order decides when a name fits more than one: an existing file comes first, then a
    // language, then a schema through the provider.
    if (std::filesystem::is_regular_file(name)) return CompileColourScript(ReadFileBytes(name));
    if (IntfPtr<TqsScriptParser> language = LanguageScriptParser(name)) return language->Script();
    RegisterMarkupParser();
    ScriptProviderHooks hooks;
    // This hook knows only the built-in help-source schema and answers null for other names.
    hooks.findSchema = [](const std::string& schema) -> TSGML_DTD* {
        return SameText(schema, "QSHelpSource") ? &TheHelpSourceDTD() : nullptr;
    };
    TqsSyntaxMemoScriptProvider provider(hooks);
    IntfPtr<TqsScriptParser> parser = provider.GetParser(name);
    if (!parser) throw std::runtime_error("no colouring script \"" + name + "\"");
    return parser->Script();
}

// Both arguments are read without a check, which relies on the count of 2 in the command table.
int Tokens(const std::vector<std::string>& args, std::ostream& out) {
    ColourScript script = ScriptNamed(args[0]);
    std::vector<int> codes = ColourText(script, ReadFileBytes(args[1]));
    // The codes are gathered into runs, and the script is asked for the class name of each run's
    // code.
    for (const ScriptRun& run : RunsOf(codes))
        out << run.offset << ' ' << run.length << ' ' << run.code << ' ' << script.ClassOf(run.code) << '\n';
    return 0;
}

// A compile error is the result this command is meant to show, so it goes to the normal output
// with exit code 1. Only EScriptError is handled this way; other exceptions go on to the caller.
int Check(const std::vector<std::string>& args, std::ostream& out) {
    try {
        ColourScript script = CompileColourScript(ReadFileBytes(args[0]));
        out << "ok: " << script.rules.size() << " rules, " << script.styles.size() << " classes with a look\n";
        return 0;
    } catch (const EScriptError& e) {
        out << "error " << e.Line() << ':' << e.Column() << ' ' << e.Text() << '\n';
        return 1;
    }
}

}  // namespace

// Only the generate command has options and checks its own arguments. The other two depend on the
// fixed counts given here.
void AddScriptCommands(CommandTable& table) {
    table.push_back({"script generate", "[--date TEXT] [--sections FILE] SCHEMA",
                     "prints the colouring script made from a schema (QSHelpSource or a schema file)",
                     kAnyArgumentCount, Generate});
    table.push_back({"script tokens", "NAME FILE",
                     "prints the token runs (offset length code class) a script (file or name) gives a file", 2,
                     Tokens});
    table.push_back({"script check", "FILE", "compiles a colouring script; prints 'error LINE:COLUMN TEXT' (exit 1)",
                     1, Check});
}

}  // namespace vessaro::tool
