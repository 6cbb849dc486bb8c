#pragma once
// The "ADO 2.1" driver: any database with an ODBC driver, reached through
// unixODBC. "Provider" names the ODBC driver (DRIVER), "Data Source" the data
// source (DSN), "User ID" and "Password" are UID and PWD, and "Extra
// Params" is appended as written. "Provider" must be a driver of
// odbcinst.ini, and no value may set a key that names a library or a file
// of settings (odbc_connection_checks.h). Tables come from SQLTables (other
// types are traced and left out), columns from SQLColumns.

#include <functional>
#include <string>
#include <vector>

#include "output/database/database_catalog.h"
#include "output/database/db_driver_base.h"
#include "output/database/schema_text_writer.h"

namespace vessaro {

class IL1InternalTracepane;

class TqsQ4RDBDriver_ADO final : public TqsQ4RDBDriverBase {
public:
    // The names of the ODBC drivers a "Provider" may name.
    using TInstalledDrivers = std::function<std::vector<std::string>()>;

    // Without a tracepane the program's trace channel; without an opener
    // the ODBC catalog; without a list of drivers the driver manager's.
    explicit TqsQ4RDBDriver_ADO(IL1InternalTracepane* tracepane = nullptr, TqsDatabaseCatalogOpener opener = {},
                                TInstalledDrivers installedDrivers = {});

    // The connection string the properties make.
    static std::string ConnectionString(IQ4XTypedProperties* properties);
    // Raises, naming the property, when "Provider" is no installed driver or
    // a value sets a refused key.
    static void CheckProperties(IQ4XTypedProperties* properties, const TInstalledDrivers& installedDrivers);
    // The properties of one column, in the order they are written.
    static TqsDBColumnProperties ColumnProperties(const TqsDBCatalogColumn& column);

protected:
    std::string ReadSchemaText(IQ4XTypedProperties* properties) override;
    std::vector<std::string> SecretsOf(IQ4XTypedProperties* properties) override;

private:
    IL1InternalTracepane* tracepane_;
    TqsDatabaseCatalogOpener opener_;
    TInstalledDrivers installedDrivers_;
};

// The default value a catalog reports, or empty for none: ODBC writes NULL
// for a column whose default is null.
std::string CatalogDefaultValue(const TqsDBCatalogColumn& column);

}  // namespace vessaro
