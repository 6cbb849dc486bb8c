// The Access driver over unixODBC and MDB Tools.

#include "output/database/db_driver_access_dao.h"

#include <exception>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_lookup.h"
#include "foundation/logging/trace.h"
#include "output/database/column_types.h"
#include "output/database/db_driver_ado.h"
#include "output/database/odbc_catalog.h"
#include "output/database/odbc_connection_checks.h"
#include "output/database/odbc_connection_string.h"

namespace vessaro {

namespace {

// Brackets a step on the given trace channel, also when the step fails.
class TTraceGroup {
public:
    // The section opens with the stored member, not the parameter, which has already been moved
    // from.
    TTraceGroup(IL1InternalTracepane& tracepane, std::string text) : tracepane_(tracepane), text_(std::move(text)) {
        tracepane_.EnterSection(text_);
    }
    // Runs during stack unwinding too, so nested groups close innermost first whether a step ends
    // normally or raises.
    ~TTraceGroup() { tracepane_.LeaveSection(text_); }
    // Copying is barred because a second object would leave the same section twice.
    TTraceGroup(const TTraceGroup&) = delete;
    TTraceGroup& operator=(const TTraceGroup&) = delete;

private:
    IL1InternalTracepane& tracepane_;
    std::string text_;
};

}  // namespace

// The tracepane pointer is borrowed: the driver keeps it for its whole life and doesn't delete it,
// so a caller that passes one must keep it alive as long as the driver.
TqsQ4RDBDriver_AccessDAO::TqsQ4RDBDriver_AccessDAO(IL1InternalTracepane* tracepane, TqsDatabaseCatalogOpener opener)
    : tracepane_(tracepane ? tracepane : &TracepaneClient()),
      opener_(opener ? std::move(opener) : TqsDatabaseCatalogOpener(OpenODBCCatalog)) {}

std::string TqsQ4RDBDriver_AccessDAO::ConnectionString(const std::string& fileName, const std::string& connectString) {
    TqsODBCConnectionString text;
    text.Add("DRIVER", kAccessODBCDriver);
    // MDB Tools reads DBQ up to the next ";" and knows no braces: the file
    // name goes as it is (names holding ";" are refused before).
    text.AppendRaw("DBQ=" + fileName);
    // Blanks and leading semicolons are peeled off in turn, so " ; ;Key=1 " ends up as "Key=1" and
    // a text of nothing but semicolons ends up empty.
    std::string extra = TrimText(connectString);
    while (!extra.empty() && extra.front() == ';') extra = TrimText(extra.substr(1));
    text.AppendRaw(extra);
    return text.Text();
}

// The file name is not treated as a secret; just the connect string can hold any for this driver.
std::vector<std::string> TqsQ4RDBDriver_AccessDAO::SecretsOf(IQ4XTypedProperties* properties) {
    return ODBCSecretsOf(PropertyText(properties, "Connect String"));
}

// Size is left out rather than written empty. A character column of size 50 gives Type, Size "50",
// Required and Default Value; the same column with an unknown or zero size gives the other three.
TqsDBColumnProperties TqsQ4RDBDriver_AccessDAO::FieldProperties(const TqsDBCatalogColumn& column) {
    TqsDBColumnProperties properties;
    // The type is mapped twice, from the ODBC code to the DAO field type and from there to the
    // name that is written.
    properties.emplace_back("Type", DAOFieldTypeName(DAOFieldTypeOfODBCType(column.dataType)));
    // Memo and long binary fields have no size of their own.
    if (IsCharacterOrBinaryODBCType(column.dataType) && !IsLongODBCType(column.dataType) && column.columnSize &&
        *column.columnSize > 0)
        properties.emplace_back("Size", std::to_string(*column.columnSize));
    properties.emplace_back("Required", column.notNull ? "Yes" : "No");
    properties.emplace_back("Default Value", CatalogDefaultValue(column));
    return properties;
}

// All property checks come before the database is opened. After that, a failure to open it or to
// list its tables ends the whole read, while a std::exception from one table's columns costs just
// the rest of that table.
std::string TqsQ4RDBDriver_AccessDAO::ReadSchemaText(IQ4XTypedProperties* properties) {
    const std::string given = TrimText(PropertyText(properties, "Database Filename"));
    if (given.empty()) throw Exception("The Database Filename property must be set for this DBDriver to work.");
    // An empty result means that no file matched; from here on the found spelling is used, not the
    // given one.
    const std::string fileName = FindFileIgnoringCase(given);
    if (fileName.empty()) throw Exception("The Access driver wasn't able to locate the database: " + given);
    if (fileName.find(';') != std::string::npos)
        throw Exception("The Access driver can't open a database whose file name holds \";\": " + fileName);
    // ConnectionString appends this text unquoted, so a refused key has to be caught before the
    // string is built.
    CheckODBCPropertyValue("Connect String", PropertyText(properties, "Connect String"));

    std::unique_ptr<TqsDatabaseCatalog> catalog;
    try {
        // With ExactNames the catalog passes table names on unescaped, so "Order_Items" reaches
        // the driver just so.
        catalog = opener_(ConnectionString(fileName, PropertyText(properties, "Connect String")),
                          TqsCatalogNameArguments::ExactNames);
    } catch (const Exception& e) {
        throw Exception("The Access driver wasn't able to open the database: " + fileName + "\n" + e.Message());
    }
    TqsDBSchemaTextWriter writer;
    for (const TqsDBCatalogTable& table : catalog->ReadTables()) {
        // Queries are no table definitions.
        if (table.type == "VIEW") {
            tracepane_->WriteLine("other table type: " + table.type);
            continue;
        }
        TTraceGroup tableGroup(*tracepane_, "Table: " + table.name);
        writer.BeginTable(table.name, table.remarks.value_or(""));
        try {
            for (const TqsDBCatalogColumn& column : catalog->ReadColumns(table)) {
                TTraceGroup fieldGroup(*tracepane_, "Field: " + column.name);
                writer.WriteColumn(column.name, FieldProperties(column), column.remarks.value_or(""));
            }
        } catch (const std::exception&) {
            // By now the field's section is closed but the table's is still open, so this line
            // lands inside the table's group. Columns written before the failure stay, and
            // EndTable below still closes the table.
            tracepane_->WriteLine("Problem: Unable to handle table: " + table.name);
        }
        writer.EndTable();
    }
    return writer.Finish();
}

}  // namespace vessaro
