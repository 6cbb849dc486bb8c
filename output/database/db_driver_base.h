#pragma once
// What every database driver shares: reading its properties as text, and
// turning any failure into the error text, with the secrets of its
// properties masked.

#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "output/database/db_driver.h"

namespace vessaro {

class TqsQ4RDBDriverBase : public TInterfacedObject, public virtual IqsQ4RDBDriver {
public:
    bool ReadSchema(int reserved, IQ4XTypedProperties* properties, bool showDialogs, std::string& errorText,
                    std::string& schemaText) final;

    // The property's value; empty when it is absent or there is no set.
    static std::string PropertyText(IQ4XTypedProperties* properties, const std::string& name);

protected:
    // The schema text; failures raise.
    virtual std::string ReadSchemaText(IQ4XTypedProperties* properties) = 0;
    // The secrets the properties hold, kept out of every error text.
    virtual std::vector<std::string> SecretsOf(IQ4XTypedProperties* properties) = 0;
};

}  // namespace vessaro
