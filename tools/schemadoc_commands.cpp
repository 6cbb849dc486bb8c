// schemadoc dump: schema-doc files merged as a build merges them, printed
// as schemas, tables and columns for a person to check.

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "output/schemadocs/schema_doc_items.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "tools/loaded_packages.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Used for both the usage message and the command table.
const char* const kDumpUsage = "[IDENT=]FILE...";

// User warnings one a line on standard error.
class SchemaDocWarningLogger : public TqsBaseLogger {
public:
    // Entries of other kinds are dropped, and the level is not looked at.
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) std::cerr << "warning: " << text << '\n';
    }
};

// ": summary" when there is one.
std::string SummaryOf(const TqsDBSchemaDoc_ItemWithDoc& item) {
    // Gives an empty string when there is no summary, so callers can append the result without a
    // test.
    return item.HasSummary() ? ": " + item.GetSummary() : std::string();
}

// The caller chooses the indent, which shows the owner: four spaces under a table, six under a
// column.
void PrintProperties(const TqsDBSchemaDoc_Properties& properties, const std::string& indent, std::ostream& out) {
    for (int i = 0; i < properties.GetCount(); ++i)
        out << indent << "property " << properties.GetProperty(i)->GetName() << " = "
            << properties.GetProperty(i)->GetValue() << '\n';
}

// Walks schemas, tables and columns in their stored order. A table's own properties come before
// its columns, and the name in brackets is the item's ID name.
void PrintSchemas(const TqsDBSchemaDoc_Schemas& schemas, std::ostream& out) {
    for (int s = 0; s < schemas.GetCount(); ++s) {
        const TqsDBSchemaDoc_Schema& schema = *schemas.GetSchema(s);
        out << "schema " << schema.GetSchemaIdentifier() << " \"" << schema.GetSchemaName() << '"'
            << SummaryOf(schema) << '\n';
        for (int t = 0; t < schema.GetTableCount(); ++t) {
            const TqsDBSchemaDoc_Table& table = *schema.GetTable(t);
            out << "  table " << table.GetName() << " [" << table.GetIDName() << ']' << SummaryOf(table) << '\n';
            PrintProperties(table.GetProperties(), "    ", out);
            for (int c = 0; c < table.GetColumnCount(); ++c) {
                const TqsDBSchemaDoc_Column& column = *table.GetColumn(c);
                out << "    column " << column.GetName() << " [" << column.GetIDName() << ']' << SummaryOf(column)
                    << '\n';
                PrintProperties(column.GetProperties(), "      ", out);
            }
        }
    }
}

// Merges each file in the order given and prints the result once at the end. Exit code 2 stands
// for missing arguments, 1 for a package or file that failed, 0 for neither.
int DumpSchemaDocs(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool schemadoc dump " << kDumpUsage << '\n';
        return 2;
    }
    // Installed before the packages load, so that user warnings from loading as well as from
    // merging are shown. The logger is declared before the scope that refers to it and so outlives
    // it.
    SchemaDocWarningLogger logger;
    LoggerScope scope(logger);
    LoadedPackages packages(PackageOptions{});
    // A failed package does not end the command here. It only sets the exit code, and the dump
    // goes on.
    int result = packages.Failed() ? 1 : 0;
    TqsDBSchemaDoc_Schemas schemas;
    for (const std::string& arg : args) {
        // The first equals sign divides the argument: "shop=docs/a=b.xml" gives the identifier
        // "shop" and the file "docs/a=b.xml". Without one, "docs/shop.xml" gives "shop", the base
        // name. A path that itself contains an equals sign therefore needs an identifier in front.
        const size_t equals = arg.find('=');
        const std::string file = equals == std::string::npos ? arg : arg.substr(equals + 1);
        const std::string ident =
            equals == std::string::npos ? std::filesystem::path(file).stem().string() : arg.substr(0, equals);
        try {
            // The same text serves as schema identifier and as schema name. A file that throws is
            // reported and the loop goes on with the next one.
            schemas.AddDocFile(file, ident, ident);
        } catch (const EAbort&) {
            // EAbort is caught ahead of Exception, so this fixed text is printed in place of the
            // exception's own.
            std::cerr << file << ": did not parse\n";
            result = 1;
        } catch (const Exception& e) {
            std::cerr << file << ": " << e.what() << '\n';
            result = 1;
        }
    }
    // Runs after failures too, so the output can hold only part of the files. The exit code tells
    // the difference.
    PrintSchemas(schemas, out);
    return result;
}

}  // namespace

// Any number of arguments passes the table; DumpSchemaDocs itself refuses an empty list.
void AddSchemaDocCommands(CommandTable& table) {
    table.push_back({"schemadoc dump", kDumpUsage,
                     "merges the database-schema documentation files as schema-doc entries (schema identifier and "
                     "name IDENT, else the file's base name) and prints schemas, tables and columns",
                     kAnyArgumentCount, DumpSchemaDocs});
}

}  // namespace vessaro::tool
