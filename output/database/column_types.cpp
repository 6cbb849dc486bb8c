// The type tables of the database drivers.

#include "output/database/column_types.h"

#include <sql.h>
#include <sqlext.h>

#include <utility>

namespace vessaro {

namespace {

// One row of a name table. Rows are searched by value, not indexed, so gaps such as 15 in the ADO
// table or 13 and 14 in the DAO table do no harm.
struct TypeName {
    int value;
    const char* name;
};

// ADO 2.1's DataTypeEnum.
constexpr TypeName kADOTypes[] = {
    {0, "Empty"},          {2, "SmallInt"},      {3, "Integer"},          {4, "Single"},
    {5, "Double"},         {6, "Currency"},      {7, "Date"},             {8, "BSTR"},
    {9, "IDispatch"},      {10, "Error"},        {11, "Boolean"},         {12, "Variant"},
    {13, "IUnknown"},      {14, "Decimal"},      {16, "TinyInt"},         {17, "UnsignedTinyInt"},
    {18, "UnsignedSmallInt"}, {19, "UnsignedInt"}, {20, "BigInt"},        {21, "UnsignedBigInt"},
    {64, "FileTime"},      {72, "GUID"},         {128, "Binary"},         {129, "Char"},
    {130, "WChar"},        {131, "Numeric"},     {132, "UserDefined"},    {133, "DBDate"},
    {134, "DBTime"},       {135, "DBTimeStamp"}, {136, "Chapter"},        {138, "PropVariant"},
    {139, "VarNumeric"},   {200, "VarChar"},     {201, "LongVarChar"},    {202, "VarWChar"},
    {203, "LongVarWChar"}, {204, "VarBinary"},   {205, "LongVarBinary"},
};

// DAO 3.x's field types.
constexpr TypeName kDAOTypes[] = {
    {1, "Boolean"}, {2, "Byte"},        {3, "Integer (16 bit)"}, {4, "Long"},     {5, "Currency"},
    {6, "Single"},  {7, "Double"},      {8, "Date"},             {9, "Binary"},   {10, "Text"},
    {11, "LongBinary"}, {12, "Memo"},   {15, "GUID"},            {16, "BigInt"},  {17, "VarBinary"},
    {18, "Char"},   {19, "Numeric"},    {20, "Decimal"},         {21, "Float"},   {22, "Time"},
    {23, "TimeStamp"},
};

// ODBC SQL type -> ADO type, as ADO's provider for ODBC reports them.
constexpr std::pair<int, int> kODBCToADO[] = {
    {SQL_CHAR, 129},          {SQL_VARCHAR, 200},      {SQL_LONGVARCHAR, 201},   {SQL_WCHAR, 130},
    {SQL_WVARCHAR, 202},      {SQL_WLONGVARCHAR, 203}, {SQL_DECIMAL, 14},        {SQL_NUMERIC, 131},
    {SQL_SMALLINT, 2},        {SQL_INTEGER, 3},        {SQL_REAL, 4},            {SQL_FLOAT, 5},
    {SQL_DOUBLE, 5},          {SQL_BIT, 11},           {SQL_TINYINT, 16},        {SQL_BIGINT, 20},
    {SQL_BINARY, 128},        {SQL_VARBINARY, 204},    {SQL_LONGVARBINARY, 205}, {SQL_TYPE_DATE, 133},
    {SQL_DATE, 133},          {SQL_TYPE_TIME, 134},    {SQL_TIME, 134},          {SQL_TYPE_TIMESTAMP, 135},
    {SQL_TIMESTAMP, 135},     {SQL_GUID, 72},
};

// ODBC SQL type -> DAO field type, as Access keeps its fields.
constexpr std::pair<int, int> kODBCToDAO[] = {
    {SQL_BIT, 1},           {SQL_TINYINT, 2},        {SQL_SMALLINT, 3},         {SQL_INTEGER, 4},
    {SQL_REAL, 6},          {SQL_FLOAT, 7},          {SQL_DOUBLE, 7},           {SQL_TYPE_TIMESTAMP, 8},
    {SQL_TIMESTAMP, 8},     {SQL_TYPE_DATE, 8},      {SQL_DATE, 8},             {SQL_BINARY, 9},
    {SQL_VARCHAR, 10},      {SQL_WVARCHAR, 10},      {SQL_LONGVARBINARY, 11},   {SQL_LONGVARCHAR, 12},
    {SQL_WLONGVARCHAR, 12}, {SQL_GUID, 15},          {SQL_BIGINT, 16},          {SQL_VARBINARY, 17},
    {SQL_CHAR, 18},         {SQL_WCHAR, 18},         {SQL_NUMERIC, 19},         {SQL_DECIMAL, 20},
    {SQL_TYPE_TIME, 22},    {SQL_TIME, 22},
};

// Returns the first matching row. Several ODBC types may lead to one result, and dates and times
// are listed under both their ODBC 2 and ODBC 3 codes (SQL_DATE and SQL_TYPE_DATE), so either kind
// of driver is understood.
template <std::size_t N>
std::optional<int> Translate(const std::pair<int, int> (&table)[N], int odbcType) {
    for (const auto& [from, to] : table)
        if (from == odbcType) return to;
    // An empty result and not 0, since 0 is itself a value in the ADO name table ("Empty").
    return std::nullopt;
}

// Takes an optional so that a translation's result can be passed straight in: SQL_WVARCHAR
// translates to 202, which is named "VarWChar". A type without a translation and a number missing
// from the table both end as "?".
template <std::size_t N>
std::string NameIn(const TypeName (&table)[N], std::optional<int> value) {
    if (value)
        for (const TypeName& type : table)
            if (type.value == *value) return type.name;
    return "?";
}

}  // namespace

std::optional<int> ADODataTypeOfODBCType(int odbcType) { return Translate(kODBCToADO, odbcType); }
std::string ADODataTypeName(std::optional<int> adoType) { return NameIn(kADOTypes, adoType); }
// Coarser than the ADO translation: SQL_VARCHAR and SQL_WVARCHAR both give 10 ("Text"), where ADO
// keeps them apart as 200 and 202. Currency, Float and TimeStamp have names but are never a result
// here; SQL_FLOAT gives 7 ("Double") and timestamps give 8 ("Date").
std::optional<int> DAOFieldTypeOfODBCType(int odbcType) { return Translate(kODBCToDAO, odbcType); }
// The two families number their types differently: 11 is "LongBinary" here but "Boolean" in ADO. A
// value must go to the name function of the family it came from.
std::string DAOFieldTypeName(std::optional<int> daoType) { return NameIn(kDAOTypes, daoType); }

// The fixed and variable-length types are listed here and the long ones come from IsLongODBCType,
// so a type added there counts here as well. SQL_INTEGER falls through both and gives false.
bool IsCharacterOrBinaryODBCType(int odbcType) {
    switch (odbcType) {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_BINARY:
        case SQL_VARBINARY: return true;
        default: return IsLongODBCType(odbcType);
    }
}

// A long type answers true to both questions, so a caller that treats long fields differently has
// to ask this one first.
bool IsLongODBCType(int odbcType) {
    return odbcType == SQL_LONGVARCHAR || odbcType == SQL_WLONGVARCHAR || odbcType == SQL_LONGVARBINARY;
}

}  // namespace vessaro
