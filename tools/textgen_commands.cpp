// textgen: expands a marker template file with lookups given on the command
// line and, optionally, the root element of a document for element queries.

#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_io.h"
#include "foundation/markup/any_element_schema.h"
#include "foundation/markup/document_loading.h"
#include "framework/components/component_registry.h"
#include "app/vessaro/registration.h"
#include "output/markers/text_generator.h"
#include "tools/document_type_name.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

const char* const kTextgenUsage = "[--lookup NAME=VALUE]... [--xml FILE] <template-file>";

// Problems go to standard error, one a line.
class ToolTextGenerator : public TL1TextGenerator {
public:
    // Counted over the whole run; any value above 0 turns the exit code into 1.
    int problems = 0;

protected:
    void ShowProblem(const std::string& text) override {
        ++problems;
        std::cerr << text << '\n';
    }
};

// Returns 2 for wrong arguments, 1 when the generator reported problems, else 0.
int ExpandTemplate(const std::vector<std::string>& args, std::ostream& out) {
    ToolTextGenerator generator;
    std::string xmlFile;
    std::string templateFile;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A --lookup without a following NAME=VALUE, like an --xml without a file, fails its own
        // test and then the one for the template file, since it starts with "--". It so ends in
        // the usage message.
        if (arg == "--lookup" && i + 1 < args.size() && args[i + 1].find('=') != std::string::npos) {
            const std::string& pair = args[++i];
            // The first equals sign divides the pair, so A=b=c sets A to "b=c".
            const std::string::size_type equals = pair.find('=');
            generator.SetLookup(pair.substr(0, equals), pair.substr(equals + 1));
        } else if (arg == "--xml" && i + 1 < args.size()) {
            xmlFile = args[++i];
        } else if (templateFile.empty() && arg.rfind("--", 0) != 0) {
            templateFile = arg;
        } else {
            // An empty name is the one sign of wrong arguments after the loop, so a template file
            // already read is cleared again. A second plain argument also ends up here.
            templateFile.clear();
            break;
        }
    }
    if (templateFile.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool textgen " << kTextgenUsage << '\n';
        return 2;
    }
    // The registration has to come before FindDTDByName below, which looks among the registered
    // schemas.
    RegisterAllComponents();
    CreateQ4XApplication();
    struct Cleanup {
        // Runs on every way out, exceptions included. The variable stands before the schema and
        // the document, so both are released before the registry is reset.
        ~Cleanup() { TheComponentRegistry() = nullptr; }
    } cleanup;
    // The document is read against the registered schema its type names,
    // else against one that accepts any element.
    std::unique_ptr<TSGML_DTD> anyElement;
    // Declared after anyElement so that it is released first; the document was read against that
    // schema.
    IntfPtr<IqsQ4RMLDocument> document;
    if (!xmlFile.empty()) {
        bool hasDocType = false;
        const std::string type = DocumentTypeName(ReadFileBytes(xmlFile), hasDocType);
        // A file that names no type skips the lookup and gets the permissive schema under the name
        // "Document".
        TSGML_DTD* schema = type.empty() ? nullptr : FindDTDByName(type);
        if (!schema) {
            anyElement = MakeAnyElementSchema(type.empty() ? "Document" : type, hasDocType);
            schema = anyElement.get();
        }
        document = LoadDocumentFromFile(xmlFile, schema);
        // Element queries start from the root. Without --xml the generator keeps its initial value
        // here.
        generator.CurrentSGMLElement = document->GetRootElement();
    }
    generator.ExpandFile(templateFile);
    // The text is printed even when there were problems; only the exit code tells of them.
    out << generator.ResultLines().Text();
    return generator.problems == 0 ? 0 : 1;
}

}  // namespace

void AddTextgenCommands(CommandTable& table) {
    table.push_back({"textgen", kTextgenUsage,
                     "prints the expansion of a marker template file as the generator writes it; problems go to "
                     "standard error and make the exit code 1",
                     kAnyArgumentCount, ExpandTemplate});
}

}  // namespace vessaro::tool
