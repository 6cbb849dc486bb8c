#pragma once
// The "Access DAO 3.X" driver: Access databases read through unixODBC with
// the MDB Tools driver ("MDBTools"). "Database Filename" names the file,
// "Connect String" adds attributes of its own. Every table is written,
// system tables included; a table whose fields cannot be read is traced and
// closed with what it got.

#include <string>

#include "output/database/database_catalog.h"
#include "output/database/db_driver_base.h"
#include "output/database/schema_text_writer.h"

namespace vessaro {

class IL1InternalTracepane;

// The ODBC driver name the Access driver connects through.
inline constexpr const char* kAccessODBCDriver = "MDBTools";

class TqsQ4RDBDriver_AccessDAO final : public TqsQ4RDBDriverBase {
public:
    // Without a tracepane the program's trace channel; without an opener
    // the ODBC catalog.
    explicit TqsQ4RDBDriver_AccessDAO(IL1InternalTracepane* tracepane = nullptr,
                                      TqsDatabaseCatalogOpener opener = {});

    // The connection string for the file (as found) and the connect string.
    static std::string ConnectionString(const std::string& fileName, const std::string& connectString);
    // The properties of one field, in the order they are written.
    static TqsDBColumnProperties FieldProperties(const TqsDBCatalogColumn& column);

protected:
    std::string ReadSchemaText(IQ4XTypedProperties* properties) override;
    std::vector<std::string> SecretsOf(IQ4XTypedProperties* properties) override;

private:
    IL1InternalTracepane* tracepane_;
    TqsDatabaseCatalogOpener opener_;
};

}  // namespace vessaro
