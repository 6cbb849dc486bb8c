// Registration of the database drivers.

#include "output/database/db_driver_registration.h"

#include "framework/components/component_factory.h"
#include "output/database/db_driver_access_dao.h"
#include "output/database/db_driver_ado.h"
#include "output/database/db_driver_dbisam.h"

namespace vessaro {

namespace {

// Registers three drivers, each with a MakeDriver instance that the factory can call to create it.
// The drivers are built with their default arguments, so they use the program's trace channel and,
// where they connect, the real ODBC catalog.
template <class Driver>
IntfPtr<IInterface> MakeDriver(IQ4XComponent*) {
    // The cast fixes IqsQ4RDBDriver as the base through which the new object becomes an
    // IInterface, whatever else the driver derives from.
    return IntfPtr<IInterface>(static_cast<IqsQ4RDBDriver*>(new Driver));
}

}  // namespace

void RegisterDatabaseDrivers(IQ4XStandardComponentFactory& factory) {
    factory.RegisterFunctionWithInfo(kDatabaseDriversCategory, kDBISAMDriverName, MakeDriver<TqsQ4RDBDriver_DBISAM>,
                                     "Reads DBISAM tables (not available on this system)", "", nullptr);
    factory.RegisterFunctionWithInfo(kDatabaseDriversCategory, kADODriverName, MakeDriver<TqsQ4RDBDriver_ADO>,
                                     "Reads any database that has an ODBC driver", "", nullptr);
    factory.RegisterFunctionWithInfo(kDatabaseDriversCategory, kAccessDAODriverName,
                                     MakeDriver<TqsQ4RDBDriver_AccessDAO>,
                                     "Reads Microsoft Access databases through MDB Tools", "", nullptr);
}

}  // namespace vessaro
