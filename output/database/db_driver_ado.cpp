// The ADO driver over unixODBC.

#include "output/database/db_driver_ado.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/strings.h"
#include "foundation/logging/trace.h"
#include "output/database/column_types.h"
#include "output/database/odbc_catalog.h"
#include "output/database/odbc_connection_checks.h"
#include "output/database/odbc_connection_string.h"
#include "output/database/odbc_drivers.h"

namespace vessaro {

// Turns the ADO driver's properties into an ODBC connection string and the catalog behind it into
// schema text. ReadSchemaText checks the properties first, then builds the string, traces it with
// its secrets masked, opens the catalog and writes one block for each plain table. The checks must
// stay ahead of the opener, since the extra parameters go into the string as raw text.
// CatalogDefaultValue also serves the Access driver, so a change to it alters the output of both.
std::string CatalogDefaultValue(const TqsDBCatalogColumn& column) {
    // The trim serves the comparison alone: " NULL " counts as no default, while a real default
    // goes out with its blanks. A quoted 'NULL' is a string literal and is kept.
    if (!column.defaultValue || SameText(TrimText(*column.defaultValue), "NULL")) return {};
    return *column.defaultValue;
}

TqsQ4RDBDriver_ADO::TqsQ4RDBDriver_ADO(IL1InternalTracepane* tracepane, TqsDatabaseCatalogOpener opener,
                                       TInstalledDrivers installedDrivers)
    : tracepane_(tracepane ? tracepane : &TracepaneClient()),
      opener_(opener ? std::move(opener) : TqsDatabaseCatalogOpener(OpenODBCCatalog)),
      installedDrivers_(installedDrivers ? std::move(installedDrivers) : TInstalledDrivers(InstalledODBCDrivers)) {}

std::string TqsQ4RDBDriver_ADO::ConnectionString(IQ4XTypedProperties* properties) {
    TqsODBCConnectionString text;
    text.Add("DRIVER", TrimText(PropertyText(properties, "Provider")));
    text.Add("DSN", TrimText(PropertyText(properties, "Data Source")));
    text.Add("UID", TrimText(PropertyText(properties, "User ID")));
    text.Add("PWD", TrimText(PropertyText(properties, "Password")));
    // Raw text goes last and is not quoted, so it may carry several attributes at once;
    // CheckProperties has to see it first.
    text.AppendRaw(TrimText(PropertyText(properties, "Extra Params")));
    return text.Text();
}

void TqsQ4RDBDriver_ADO::CheckProperties(IQ4XTypedProperties* properties, const TInstalledDrivers& installedDrivers) {
    const std::string provider = TrimText(PropertyText(properties, "Provider"));
    // The driver list is fetched just when a provider is given, so a connection by data source
    // alone never asks for it.
    if (!provider.empty()) CheckODBCDriverName("Provider", provider, installedDrivers());
    for (const char* property : {"Data Source", "User ID", "Password", "Extra Params"})
        CheckODBCPropertyValue(property, PropertyText(properties, property));
}

std::vector<std::string> TqsQ4RDBDriver_ADO::SecretsOf(IQ4XTypedProperties* properties) {
    const std::string password = PropertyText(properties, "Password");
    std::vector<std::string> secrets = ODBCSecretsOf(PropertyText(properties, "Extra Params"));
    // Both forms are needed: the connection string carries the trimmed password, so for " abc " a
    // message may hold "abc", which the untrimmed form would not match.
    secrets.push_back(password);
    secrets.push_back(TrimText(password));
    return secrets;
}

TqsDBColumnProperties TqsQ4RDBDriver_ADO::ColumnProperties(const TqsDBCatalogColumn& column) {
    TqsDBColumnProperties properties;
    properties.emplace_back("Type", ADODataTypeName(ADODataTypeOfODBCType(column.dataType)));
    // Unlike the Access driver, long character and binary columns also get a Size here when the
    // catalog reports a positive one.
    if (IsCharacterOrBinaryODBCType(column.dataType) && column.columnSize && *column.columnSize > 0)
        properties.emplace_back("Size", std::to_string(*column.columnSize));
    properties.emplace_back("Required", column.notNull ? "Yes" : "No");
    properties.emplace_back("Default Value", CatalogDefaultValue(column));
    return properties;
}

std::string TqsQ4RDBDriver_ADO::ReadSchemaText(IQ4XTypedProperties* properties) {
    CheckProperties(properties, installedDrivers_);
    const std::string connectionString = ConnectionString(properties);
    tracepane_->WriteLine("ConnectionString: " + MaskODBCSecrets(connectionString));
    // Patterns makes the catalog escape wildcard characters in schema and table names before it
    // asks for columns.
    const std::unique_ptr<TqsDatabaseCatalog> catalog = opener_(connectionString, TqsCatalogNameArguments::Patterns);
    TqsDBSchemaTextWriter writer;
    for (const TqsDBCatalogTable& table : catalog->ReadTables()) {
        if (table.type != "TABLE") {
            tracepane_->WriteLine("other table type: " + table.type);
            continue;
        }
        // Columns are read before the table is begun, and nothing here catches a failure: one
        // unreadable table fails the whole read, where the Access driver would go on.
        const std::vector<TqsDBCatalogColumn> columns = catalog->ReadColumns(table);
        writer.BeginTable(table.name, table.remarks.value_or(""));
        for (const TqsDBCatalogColumn& column : columns)
            writer.WriteColumn(column.name, ColumnProperties(column), column.remarks.value_or(""));
        writer.EndTable();
    }
    return writer.Finish();
}

}  // namespace vessaro
