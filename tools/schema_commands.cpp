// schema sets: the element sets a schema file defines, resolved as the
// schema loader resolves them.

#include <filesystem>
#include <iostream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_element_sets.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Warnings of resolving the sets (an undefined set) on standard error.
class SetWarnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) std::cerr << "warning: " << text << '\n';
    }
};

const char* WildcardText(std::uint8_t wildcard) {
    switch (wildcard) {
        case kWildcardAny: return "##any";
        case kWildcardOther: return "##other";
        case kWildcardLocal: return "##local";
        default: return "";
    }
}

// One line a set, in the order of look-up: "NAME: ELEMENT ...", with the
// wildcard in parentheses after the name when the set has one.
int Sets(const std::vector<std::string>& args, std::ostream& out) {
    const std::string& file = args[0];
    if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("no schema file " + file);
    RegisterMarkupParser();
    IntfPtr<IqsQ4RMLDocument> document;
    try {
        document = ParseDocumentFile(file, &TheQSSchemaDTD());
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw std::runtime_error(file + " is not a well-formed schema file: " + e.Message());
    }
    if (!document) throw std::runtime_error(file + " is not a well-formed schema file (the parser's messages say why)");
    const TSGML_element* root = document->GetRootElement();
    if (!root) throw std::runtime_error(file + ": No Main Element in Schema file.");
    SetWarnings warnings;
    const LoggerScope logging(warnings);
    const IntfPtr<TqsSchemaElementSets> sets(new TqsSchemaElementSets(root));
    for (int i = 0; i < sets->Count(); ++i) {
        const TPrivate_ElementSetDef& set = sets->Set(i);
        out << set.name;
        if (set.wildcard != kWildcardNone) out << " (" << WildcardText(set.wildcard) << ')';
        out << ':';
        for (const std::string& name : set.elements) out << ' ' << name;
        out << '\n';
    }
    return 0;
}

}  // namespace

void AddSchemaCommands(CommandTable& table) {
    table.push_back({"schema sets", "FILE.schema",
                     "prints each element set of a schema file with its resolved element names", 1, Sets});
}

}  // namespace vessaro::tool
