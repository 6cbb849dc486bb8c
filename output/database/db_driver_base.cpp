// The shared frame of the database drivers.

#include "output/database/db_driver_base.h"

#include <exception>

#include "foundation/base/errors.h"
#include "framework/properties/property_interfaces.h"
#include "output/database/odbc_connection_string.h"

namespace vessaro {

// Gives each driver the same contract: ReadSchema empties both outputs, runs the derived
// ReadSchemaText and answers true, or false with an error text when it raises.
std::string TqsQ4RDBDriverBase::PropertyText(IQ4XTypedProperties* properties, const std::string& name) {
    return properties ? properties->GetValueDef(name, "") : std::string();
}

bool TqsQ4RDBDriverBase::ReadSchema(int, IQ4XTypedProperties* properties, bool, std::string& errorText,
                                    std::string& schemaText) {
    errorText.clear();
    schemaText.clear();
    try {
        schemaText = ReadSchemaText(properties);
        return true;
    } catch (const Exception& e) {
        errorText = e.Message();
    } catch (const std::exception& e) {
        errorText = e.what();
    }
    // Reached only after a caught failure, whose message may quote parts of the connection string;
    // the secrets come from the same properties.
    errorText = ScrubSecrets(std::move(errorText), SecretsOf(properties));
    return false;
}

}  // namespace vessaro
