// The DBISAM driver, which is not available here.

#include "output/database/db_driver_dbisam.h"

#include "foundation/base/errors.h"

namespace vessaro {

std::string TqsQ4RDBDriver_DBISAM::ReadSchemaText(IQ4XTypedProperties*) {
    throw Exception("The DBISAM 2.X database driver is not available on this system.");
}

}  // namespace vessaro
