/*
 * Builds the SQLite files of the cache tables from field lists kept as data. CreateCacheTableFile
 * is the way in: a missing file is made beside its place and linked in, an existing one is remade
 * within a write transaction, and one reported as damaged is deleted and made anew. These routes
 * meet in CreateTableIn, which writes table, index and user version inside a transaction its
 * caller has begun and must commit.
 */
#include "sourceanalysis/cache/cache_table_definitions.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/base/ansi_text.h"
#include "foundation/files/build_file_log.h"
#include "platform/sqlite_table.h"

namespace vessaro {

namespace {

using Type = CacheFieldType;

// A required String field "Unitname" of size 64 becomes the quoted name followed by VARCHAR(64)
// COLLATE NOCASE NOT NULL. SQLite does not enforce the length, so the 64 cuts or refuses nothing
// on insert.
std::string ColumnDefinition(const CacheFieldDef& field) {
    std::string text = QuoteSqlName(field.name);
    switch (field.type) {
        case Type::AutoIncrement:
            // Returns at once, so the required flag adds no NOT NULL here. AUTOINCREMENT keeps
            // SQLite from giving the ID of a deleted record to a new one.
            return text + " INTEGER PRIMARY KEY AUTOINCREMENT";
        case Type::String:
            text += " VARCHAR(" + std::to_string(field.size) + ") COLLATE NOCASE";
            break;
        case Type::Memo:
            text += " TEXT";
            break;
        case Type::SmallInt:
        case Type::Integer:
        case Type::DateTime:
            text += " INTEGER";
            break;
        case Type::Blob:
            text += " BLOB";
            break;
    }
    return field.required ? text + " NOT NULL" : text;
}

std::string CreateTableText(const CacheTableDef& definition) {
    std::string text = "CREATE TABLE " + QuoteSqlName(definition.tableName) + " (";
    for (size_t i = 0; i < definition.fields.size(); ++i)
        text += (i ? ", " : "") + ColumnDefinition(definition.fields[i]);
    return text + ")";
}

// A database file comes with journal files of the same name.
void DeleteTableFile(const std::string& fileName) {
    // A file that is not there is no error to remove; a real failure is dropped too, and shows
    // only when a later step meets the file.
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        NoteBuildFile(BuildFileUse::Cache, fileName + suffix);
        std::filesystem::remove(fileName + suffix, ignored);
    }
}

void CreateTableIn(SqliteDatabase& database, const CacheTableDef& definition, TableVersion version) {
    database.Execute(CreateTableText(definition));
    // The index names no collation and so takes the column's NOCASE, which is what makes lookups
    // by unit name ignore case. Index names are unique within a database, so a file can hold only
    // one table made here.
    database.Execute("CREATE INDEX \"IDX_Unitname\" ON " + QuoteSqlName(definition.tableName) + " (\"Unitname\")");
    database.SetUserVersion(version.Encoded());
}

// Makes the file whole beside its place and links it in, so that no other
// process ever opens it half made. False when another process placed one
// first.
bool PlaceNewTableFile(const std::string& fileName, const CacheTableDef& definition, TableVersion version) {
    // The process number keeps processes from writing the same file. It lies in the target's
    // directory because hard links and renames work only within one file system.
    const std::string made = fileName + ".new-" + std::to_string(::getpid());
    // An ended process with the same number may have left such a file, and CREATE TABLE would fail
    // on its table.
    DeleteTableFile(made);
    try {
        SqliteDatabase database(made, SqliteOpenMode::Create);
        database.BeginWrite();
        CreateTableIn(database, definition, version);
        database.Execute("COMMIT");
    } catch (...) {
        DeleteTableFile(made);
        throw;
    }
    std::error_code error;
    // A file's write-ahead log outlives the program (which ends without
    // closing the file): one left where the file was deleted would be read
    // into the new file as its pages.
    if (!std::filesystem::exists(fileName, error))
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(fileName + suffix, error);
    std::filesystem::create_hard_link(made, fileName, error);
    const bool placed = !error;
    // A name already taken is not a failure: the other process's file stays and the function
    // returns false.
    if (error && error != std::errc::file_exists) {
        // A file system without hard links: the new file is moved in.
        std::filesystem::rename(made, fileName, error);
        if (error) {
            DeleteTableFile(made);
            throw ECacheTableError("Cache table file " + fileName + ": cannot be created: " + error.message());
        }
        return true;
    }
    // After a successful link the file has two names, so this removes only the temporary one and
    // the data stays under fileName.
    DeleteTableFile(made);
    return placed;
}

// Empties the table of an existing database file under its write lock, so
// that processes starting together make it once: one that finds the table
// at the version (another made it meanwhile) leaves it as it is.
void RemakeTableInPlace(const std::string& fileName, const CacheTableDef& definition, TableVersion version) {
    SqliteDatabase database(fileName, SqliteOpenMode::Create);
    database.BeginWrite();
    try {
        // Checked only once the write lock is held; before that, another process could still be
        // remaking the table.
        if (database.TableExists(definition.tableName) && database.UserVersion() == version.Encoded()) {
            database.Execute("ROLLBACK");
            return;
        }
        // Dropping the table drops its index with it, so the CREATE INDEX that follows finds the
        // name free.
        database.Execute("DROP TABLE IF EXISTS " + QuoteSqlName(definition.tableName));
        CreateTableIn(database, definition, version);
        database.Execute("COMMIT");
    } catch (...) {
        // SQLite ends the transaction itself on some errors. A ROLLBACK without one would fail and
        // hide the error being passed on.
        if (database.InTransaction()) database.Execute("ROLLBACK");
        throw;
    }
}

}  // namespace

// Undoes Encoded: 2.5 is stored as 2 * 65536 + 5 = 131077, which gives 2 from the upper half and 5
// from the lower. The unsigned cast keeps the sign bit of a negative value from being spread by
// the shift.
TableVersion TableVersion::Decode(std::int32_t stored) {
    const auto bits = static_cast<std::uint32_t>(stored);
    return {static_cast<std::uint16_t>(bits >> 16), static_cast<std::uint16_t>(bits & 0xFFFF)};
}

// The order of the fields is the order of the columns. A changed layout needs a higher version,
// since RemakeTableInPlace keeps a table whose version already matches.
const CacheTableDef& BinaryUnitDocTableDef() {
    static const CacheTableDef definition{"BinaryUnitDoc",
                                             "",
                                             {{"ID", Type::AutoIncrement, 0, true},
                                              {"Unitname", Type::String, 64, true},
                                              {"Filename", Type::Memo, 0, true},
                                              {"ParseDate", Type::DateTime, 0, false},
                                              {"SourceDateAtParse", Type::DateTime, 0, false},
                                              {"Content", Type::Blob, 0, false},
                                              {"SourceNanoseconds", Type::Integer, 0, false},
                                              {"SourceSize", Type::Integer, 0, false}}};
    return definition;
}

const CacheTableDef& DelphiUnitTableDef() {
    static const CacheTableDef definition{"DelphiUnit",
                                             "CompiledDelphiUnits",
                                             {{"ID", Type::AutoIncrement, 0, true},
                                              {"Unitname", Type::String, 64, true},
                                              {"Filename", Type::Memo, 0, true},
                                              {"DelphiVersion", Type::SmallInt, 0, true},
                                              {"SourceDateAtParse", Type::DateTime, 0, false},
                                              {"ParseDate", Type::DateTime, 0, false},
                                              {"ParseInputs", Type::Memo, 0, false},
                                              {"Interface", Type::Blob, 0, false},
                                              {"Implementation", Type::Blob, 0, false},
                                              {"DocComments", Type::Blob, 0, false}}};
    return definition;
}

// UnitDocDateAtMerge is text of 10 characters, unlike PasDateAtMerge, which is stored as an
// integer.
const CacheTableDef& MergedDocTableDef() {
    static const CacheTableDef definition{"MergedDoc",
                                             "Merged UnitDoc and DocComments ++",
                                             {{"ID", Type::AutoIncrement, 0, true},
                                              {"Unitname", Type::String, 64, true},
                                              {"Filename", Type::Memo, 0, true},
                                              {"DelphiVersion", Type::SmallInt, 0, true},
                                              {"MergeNr", Type::Integer, 0, false},
                                              {"PasDateAtMerge", Type::DateTime, 0, false},
                                              {"UnitDocDateAtMerge", Type::String, 10, false},
                                              {"MergedUnitDoc", Type::Blob, 0, false},
                                              {"SummaryAndCategoryDoc", Type::Blob, 0, false}}};
    return definition;
}

// Ignores case in the name. The result points to a static definition, so the caller must not free
// it.
const CacheTableDef* FindCacheTableDef(std::string_view tableName) {
    for (const CacheTableDef* definition : {&BinaryUnitDocTableDef(), &DelphiUnitTableDef(), &MergedDocTableDef()})
        if (AnsiSameText(definition->tableName, tableName)) return definition;
    return nullptr;
}

void CreateCacheTableFile(const std::string& fileName, const CacheTableDef& definition, TableVersion version) {
    NoteBuildFile(BuildFileUse::Cache, fileName);
    // When another process places the file first, this falls through to RemakeTableInPlace, which
    // finds the version right and changes nothing.
    if (!std::filesystem::exists(fileName) && PlaceNewTableFile(fileName, definition, version)) return;
    try {
        RemakeTableInPlace(fileName, definition, version);
    } catch (const ECacheTableError& error) {
        // Other errors leave the file alone, as it may be a sound database that merely could not
        // be written now.
        if (!error.Damaged()) throw;
        // No database at all: only a new file mends it.
        DeleteTableFile(fileName);
        // Another process may have replaced the damaged file in the meantime; its table is then
        // checked under the lock like any other.
        if (!PlaceNewTableFile(fileName, definition, version)) RemakeTableInPlace(fileName, definition, version);
    }
}

}  // namespace vessaro
