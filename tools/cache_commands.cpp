#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "sourceanalysis/cache/cache_table.h"
#include "sourceanalysis/cache/cache_table_definitions.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Control characters print as \xNN so that a record stays on its line.
std::string Printable(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string result;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == '\\') {
            result += "\\x";
            result += kHex[c >> 4];
            result += kHex[c & 15];
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

std::string UtcText(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char buffer[32];
    if (!gmtime_r(&time, &utc) || std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc) == 0)
        return std::to_string(seconds);
    return buffer;
}

std::string FieldText(const TqsSqliteValue& value, bool isDate) {
    switch (value.kind) {
        case SqliteValueKind::Null:
            return "";
        case SqliteValueKind::Integer:
            return isDate ? UtcText(value.integer) : std::to_string(value.integer);
        case SqliteValueKind::Text:
            return Printable(value.bytes);
        case SqliteValueKind::Blob:
            return "<" + std::to_string(value.bytes.size()) + " bytes>";
    }
    return "";
}

bool IsDateField(const CacheTableDef* definition, const std::string& field) {
    if (!definition) return false;
    for (const CacheFieldDef& f : definition->fields)
        if (f.name == field) return f.type == CacheFieldType::DateTime;
    return false;
}

// One table file: its name and version, the field names, one line a record.
void DumpTable(const std::string& directory, const std::string& fileName, std::ostream& out) {
    CacheTable table;
    table.SetDirectory(directory);
    table.SetTableName(fileName);
    table.OpenReadOnly();
    const TableVersion version = table.UserVersion();
    const CacheTableDef* definition = FindCacheTableDef(table.StoredTableName());
    out << "== " << fileName << " version " << version.major << '.' << version.minor;
    if (definition && !definition->description.empty()) out << " \"" << definition->description << '"';
    out << '\n';
    const std::vector<std::string>& fields = table.FieldNames();
    for (size_t i = 0; i < fields.size(); ++i) out << (i ? "\t" : "") << fields[i];
    out << '\n';
    for (const std::vector<TqsSqliteValue>& record : table.ReadAllRecords()) {
        for (size_t i = 0; i < record.size(); ++i)
            out << (i ? "\t" : "") << FieldText(record[i], IsDateField(definition, fields[i]));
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
                         for (int i = 0; i < files.Count(); ++i) DumpTable(args[0], files[i], out);
                         return 0;
                     }});
}

}  // namespace vessaro::tool
