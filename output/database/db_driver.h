#pragma once
// The database drivers' interface: a driver reads the tables and columns of
// a user's database and answers them as the text of a schema-doc document
// (document type QSDatabaseSchemaDoc) holding only machine-written parts.
// Drivers are components of the category "Database/Drivers"; a project's
// schema-doc entry names its driver and holds the driver's properties.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XTypedProperties;

inline constexpr const char* kDatabaseDriversCategory = "Database/Drivers";
inline constexpr const char* kDBISAMDriverName = "DBISAM 2.X";
inline constexpr const char* kADODriverName = "ADO 2.1";
inline constexpr const char* kAccessDAODriverName = "Access DAO 3.X";

class IqsQ4RDBDriver : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{8CB0E068-F1B7-4F80-A3A0-D41A11ED0DA3}");
    // True with the schema text; false with the error text and no schema
    // text. Callers pass 0 as the reserved value; the drivers read their
    // properties by name (an absent property, or no set at all, reads as
    // empty) and ignore the show-dialogs flag. Neither text ever holds a
    // password given in the properties.
    virtual bool ReadSchema(int reserved, IQ4XTypedProperties* properties, bool showDialogs, std::string& errorText,
                            std::string& schemaText) = 0;
};

}  // namespace vessaro
