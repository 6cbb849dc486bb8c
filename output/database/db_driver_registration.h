#pragma once
// Registers the database drivers in the category "Database/Drivers":
// "DBISAM 2.X", "ADO 2.1" and "Access DAO 3.X", each making a new driver
// when its component is first used.

namespace vessaro {

class IQ4XStandardComponentFactory;

void RegisterDatabaseDrivers(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
