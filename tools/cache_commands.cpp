/*
 * Registers the command that prints the cache tables of a directory as tab-separated text. The
 * command checks the directory, collects the names matching *.dat and hands each to DumpTable,
 * which opens that table read-only and writes a title line, the field names and the records. The
 * tables share no state, and a directory without matches prints nothing and gives 0.
 */
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "sourceanalysis/cache/cache_field_text.h"
#include "sourceanalysis/cache/cache_table.h"
#include "sourceanalysis/cache/cache_table_definitions.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// One table file: its name and version, the field names, one line a record.
void DumpTable(const std::string& directory, const std::string& fileName, std::ostream& out) {
    CacheTable table;
    table.SetDirectory(directory);
    table.SetTableName(fileName);
    table.OpenReadOnly();
    const TableVersion version = table.UserVersion();
    // Looked up by the name stored in the table, not by the file name. It may be null, and then
    // the title goes without a description.
    const CacheTableDef* definition = FindCacheTableDef(table.StoredTableName());
    out << "== " << fileName << " version " << version.major << '.' << version.minor;
    if (definition && !definition->description.empty()) out << " \"" << definition->description << '"';
    out << '\n';
    const std::vector<std::string>& fields = table.FieldNames();
    for (size_t i = 0; i < fields.size(); ++i) out << (i ? "\t" : "") << fields[i];
    out << '\n';
    for (const std::vector<TqsSqliteValue>& record : table.ReadAllRecords()) {
        // Record values and field names run in parallel, so a record must not be longer than the
        // field list.
        for (size_t i = 0; i < record.size(); ++i)
            out << (i ? "\t" : "") << CacheFieldText(record[i], IsCacheDateField(definition, fields[i]));
        out << '\n';
    }
}

}  // namespace

void AddCacheCommands(CommandTable& table) {
    table.push_back({"cache dump", "<directory>",
                     "list the records of every cache table (*.dat) in the directory; dates in UTC", 1,
                     [](const std::vector<std::string>& args, std::ostream& out) {
                         if (!IsDirectory(args[0])) throw Exception("Not a directory: " + args[0]);
                         TStringList files;
                         ListFilesByMask(args[0], "*.dat", &files);
                         // Nothing is caught here: an exception from one table ends the dump, with
                         // the earlier tables already printed.
                         for (int i = 0; i < files.Count(); ++i) DumpTable(args[0], files[i], out);
                         return 0;
                     }});
}

}  // namespace vessaro::tool
