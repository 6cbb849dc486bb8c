#pragma once
// Names of column types as the drivers write them: the ADO data types and
// the DAO field types, each reached from the ODBC SQL type the catalog
// reports, and which ODBC types carry a size worth writing.

#include <optional>
#include <string>

namespace vessaro {

// The ADO DataTypeEnum value an ODBC SQL type stands for; nothing for a type
// ADO has no value for.
std::optional<int> ADODataTypeOfODBCType(int odbcType);
// The name of an ADO data type without its "ad" prefix; "?" for any other value.
std::string ADODataTypeName(std::optional<int> adoType);

// The DAO field type an ODBC SQL type stands for; nothing for a type DAO has
// no value for.
std::optional<int> DAOFieldTypeOfODBCType(int odbcType);
// The name of a DAO field type; "?" for any other value.
std::string DAOFieldTypeName(std::optional<int> daoType);

// Character and binary types, whose column size is a length.
bool IsCharacterOrBinaryODBCType(int odbcType);
// The long ones among them (memo and long binary fields).
bool IsLongODBCType(int odbcType);

}  // namespace vessaro
