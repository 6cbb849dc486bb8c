#pragma once
// The layouts of the cache tables the program creates itself ("BinaryUnitDoc",
// "DelphiUnit", "MergedDoc") and the user version they carry.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

// The version of a table's layout. A file stores it as its SQLite user
// version: the major number in the upper 16 bits, the minor in the lower.
struct TableVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;

    std::int32_t Encoded() const { return static_cast<std::int32_t>((std::uint32_t{major} << 16) | minor); }
    static TableVersion Decode(std::int32_t stored);
};

inline constexpr TableVersion kCacheTablesVersion{2, 0};
// The units table: 2.1 added ParseInputs, what each unit's parse read
// besides its own file; 2.2 stores it before the blobs, so that checking a
// unit reads no blob's pages; 2.3 stores medium strings of 65535 bytes or
// more whole, after a 32-bit length (a blob of 2.2 held them cut to 65535,
// under a length the reader now takes as the long form's mark); 2.4 stores
// a property's type and specifiers as medium strings (short strings cut them
// at 255 bytes); 2.5 stores the place of each doc comment, which an error
// of a generated topic file names. A table of an older minor version is
// recreated.
inline constexpr TableVersion kDelphiUnitTableVersion{2, 5};
// The unit-docs table: 2.1 added SourceNanoseconds and SourceSize, the
// stamp of the file a record was read from; 2.2 stores long medium strings
// whole, as the units table's 2.3. A table of an older minor version is
// recreated.
inline constexpr TableVersion kBinaryUnitDocTableVersion{2, 2};

// Date-times are whole seconds since 1970-01-01 UTC.
enum class CacheFieldType : std::uint8_t { AutoIncrement, String, Memo, SmallInt, Integer, DateTime, Blob };

struct CacheFieldDef {
    std::string name;
    CacheFieldType type;
    int size;  // characters of a String field, else 0
    bool required;
};

struct CacheTableDef {
    std::string tableName;
    std::string description;
    std::vector<CacheFieldDef> fields;
};

const CacheTableDef& BinaryUnitDocTableDef();
const CacheTableDef& DelphiUnitTableDef();
const CacheTableDef& MergedDocTableDef();
// Null for a table the program does not create itself.
const CacheTableDef* FindCacheTableDef(std::string_view tableName);

// Makes the file hold an empty table of the layout, with the primary key
// ID, the index "IDX_Unitname" (ignoring case) and the user version. Safe
// when several processes make it at once: a new file is made whole beside
// its place and linked in, an existing one is emptied under its write lock,
// and a table found at the version already (made by another process
// meanwhile) is left as it is. A file that is no database is replaced.
void CreateCacheTableFile(const std::string& fileName, const CacheTableDef& definition, TableVersion version);

}  // namespace vessaro
