#pragma once
// The "DBISAM 2.X" driver. The DBISAM tables it read have no client on this
// system: it keeps its name and its property "Directory" for the projects
// that name it, and answers that it is not available.

#include "output/database/db_driver_base.h"

namespace vessaro {

class TqsQ4RDBDriver_DBISAM final : public TqsQ4RDBDriverBase {
protected:
    std::string ReadSchemaText(IQ4XTypedProperties* properties) override;
    std::vector<std::string> SecretsOf(IQ4XTypedProperties*) override { return {}; }
};

}  // namespace vessaro
