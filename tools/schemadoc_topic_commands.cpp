// schemadoc topic: schema-doc files merged as a build merges them, and each
// schema's topic written by a schema-doc template file with the standard
// link translators.

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "output/schemadoctopics/schema_doc_templato_engine.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/link_translator_registration.h"
#include "tools/loaded_packages.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Used for both the usage message and the command table.
const char* const kTopicUsage = "--template FILE [-o FILE] [IDENT=]DOCFILE...";

// The outputFile stays empty without -o, which stands for standard output. The entries keep their
// optional identifier and are split later.
struct TopicOptions {
    std::string templateFile;
    std::string outputFile;
    std::vector<std::string> entries;
};

// Returns false for an unknown option and when the template or the entries are missing. The
// options may then be partly filled and are not to be used.
bool ReadTopicOptions(const std::vector<std::string>& args, TopicOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        // An option at the very end has no value. It then fails both option tests and is refused
        // by the dash test. When an option is repeated, the last value counts.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--template" && hasValue)
            options.templateFile = args[++i];
        else if (args[i] == "-o" && hasValue)
            options.outputFile = args[++i];
        else if (!args[i].empty() && args[i][0] == '-')
            return false;
        else
            options.entries.push_back(args[i]);
    }
    return !options.templateFile.empty() && !options.entries.empty();
}

// Runs in two stages: all files are merged first, then each resulting schema is written. Unlike
// the dump, it stops at the first package or file that fails, so no topic is written from an
// incomplete merge.
int WriteSchemaDocTopics(const std::vector<std::string>& args, std::ostream& out) {
    TopicOptions options;
    if (!ReadTopicOptions(args, options)) {
        std::cerr << "vessaro-tool: usage: vessaro-tool schemadoc topic " << kTopicUsage << '\n';
        return 2;
    }
    LoadedPackages packages(PackageOptions{});
    if (packages.Failed()) return 1;
    TqsDBSchemaDoc_Schemas schemas;
    for (const std::string& entry : options.entries) {
        // Split at the first equals sign: "orders=docs/shop.xml" gives the identifier "orders",
        // while "docs/shop.xml" alone gives "shop".
        const size_t equals = entry.find('=');
        const std::string file = equals == std::string::npos ? entry : entry.substr(equals + 1);
        const std::string ident =
            equals == std::string::npos ? std::filesystem::path(file).stem().string() : entry.substr(0, equals);
        // Only EAbort is turned into a message here. Other exceptions go on to the caller.
        try {
            schemas.AddDocFile(file, ident, ident);
        } catch (const EAbort&) {
            std::cerr << file << ": did not parse\n";
            return 1;
        }
    }
    // This can be tested only after merging, because what counts is the number of schemas and not
    // of entries. The loop below gives BuildFile the same file name at each turn, so a second
    // schema would go to the file of the first.
    if (!options.outputFile.empty() && schemas.GetCount() != 1) {
        std::cerr << "vessaro-tool: -o takes the topic of one schema; the entries make " << schemas.GetCount()
                  << '\n';
        return 2;
    }
    // The symbol translator is used twice: as a part of the combined translator, and on its own
    // when the engine is prepared. The hyperlinks follow the HTMLHelp format.
    const IntfPtr<IVessaro_SymbolLinkTranslator> symbols = GetStandardSymbolLinkTranslator(packages.Registry());
    const IntfPtr<IVessaro_CombinedLinkTranslator> combined(new TVessaro_SimpleCombinedLinkTranslator(
        symbols, GetHyperLinkTranslatorOfFormat(packages.Registry(), "HTMLHelp")));
    TQ4R_DBSchemaDoc_TemplatoEngine engine;
    // The template is prepared once, and the engine then serves all schemas.
    engine.Prepare(options.templateFile, combined, symbols);
    // On standard output the topics follow one another with nothing printed between them.
    for (int i = 0; i < schemas.GetCount(); ++i) {
        if (options.outputFile.empty())
            out << engine.BuildText(schemas.GetSchema(i));
        else
            engine.BuildFile(schemas.GetSchema(i), options.outputFile);
    }
    return 0;
}

}  // namespace

// Any number of arguments passes the table; ReadTopicOptions decides whether they make sense.
void AddSchemaDocTopicCommands(CommandTable& table) {
    table.push_back({"schemadoc topic", kTopicUsage,
                     "merges the database-schema documentation files as 'schemadoc dump' does and writes each "
                     "schema's topic through the template \"DBSchemaDoc\" of FILE, to the file (one schema) or "
                     "standard output",
                     kAnyArgumentCount, WriteSchemaDocTopics});
}

}  // namespace vessaro::tool
