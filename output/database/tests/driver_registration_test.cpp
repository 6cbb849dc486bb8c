// The drivers in the registry under their registered names, each with the
// property definitions the shipped resource gives it; the DBISAM driver
// answers that it is not available.

#include <gtest/gtest.h>

#include <memory>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/properties/property_defs_reading.h"
#include "framework/properties/property_interfaces.h"
#include "framework/resources/schema_services.h"
#include "output/database/db_driver.h"
#include "output/database/db_driver_lookup.h"
#include "output/database/db_driver_registration.h"
#include "output/database/tests/driver_properties.h"

namespace vessaro {
namespace {

std::string SystemPackageFile(const std::string& name) { return std::string(VESSARO_SYSTEM_PACKAGE_DIR) + "/" + name; }

// The shipped driver property definitions, read once into the program's
// property system.
void ReadShippedDriverDefinitions() {
    // The initializer of a function's static runs once per process, so any test may call this
    // function without reading the files again.
    static const bool read = [] {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        // Static, so the schema outlives this lambda; the loader, the root element and the reader
        // are all released when it returns.
        static const std::unique_ptr<TSGML_DTD> schema =
            loader->LoadSchemaFromFile(SystemPackageFile("QSPropertyDefs.schema"));
        const std::unique_ptr<TSGML_element> root =
            LoadRootElementFromFile(SystemPackageFile("DatabaseDrivers.PropertyDefs"), schema.get());
        PropertyDefsReader reader;
        reader.ReadPropertyDefs(*root);
        return true;
    }();
    (void)read;
}

// Gives each test a factory and a registry of its own. The drivers are registered with the factory
// first, and the application is then created from that factory.
class DriverRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDatabaseDrivers(*factory);
        registry = CreateQ4XApplication(*factory);
    }
    // The registry is also reachable through a process-wide reference that outlives the fixture;
    // it is emptied here so that the next test does not start with this one's.
    void TearDown() override { TheComponentRegistry() = nullptr; }

    // Makes a fresh property set for the driver and lists its names by index, so the tests that
    // compare the result check the order as well as the names.
    std::vector<std::string> PropertyNames(const std::string& driver) {
        const IntfPtr<IQ4XTypedProperties> properties =
            CreateDatabaseDriverProperties(*MustFindDatabaseDriver(*registry, driver));
        std::vector<std::string> names;
        for (int i = 0; i < properties->GetCount(); ++i) names.push_back(properties->GetItem(i)->GetName());
        return names;
    }

    // Declared before the registry, so the fixture's reference to the factory is the later of the
    // two to be released.
    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    IntfPtr<IQ4XApplication> registry;
};

TEST_F(DriverRegistration, TheThreeDriversAreThereUnderTheirNames) {
    // The order counts too: the error message below lists the known drivers in the same sequence.
    EXPECT_EQ(DatabaseDriverNames(*registry), (std::vector<std::string>{"DBISAM 2.X", "ADO 2.1", "Access DAO 3.X"}));
    for (const std::string& name : DatabaseDriverNames(*registry))
        EXPECT_TRUE(ActiveDatabaseDriver(*MustFindDatabaseDriver(*registry, name))) << name;
    // Lookup ignores letter case.
    EXPECT_TRUE(MustFindDatabaseDriver(*registry, "ado 2.1"));
    try {
        // Reaching the next line means that an unknown name was accepted, which the test must
        // report itself because the catch block would simply be skipped.
        MustFindDatabaseDriver(*registry, "SQLite");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown database driver: SQLite (known drivers: DBISAM 2.X, ADO 2.1, Access DAO 3.X)");
    }
}

TEST_F(DriverRegistration, EachDriverGetsTheDefinitionsOfItsOwnProperties) {
    // The names compared below come from these definitions, so they are read before any property
    // set is made.
    ReadShippedDriverDefinitions();
    EXPECT_EQ(PropertyNames("ADO 2.1"),
              (std::vector<std::string>{"Provider", "Data Source", "User ID", "Password", "Extra Params"}));
    EXPECT_EQ(PropertyNames("Access DAO 3.X"), (std::vector<std::string>{"Database Filename", "Connect String"}));
    EXPECT_EQ(PropertyNames("DBISAM 2.X"), std::vector<std::string>{"Directory"});
}

TEST_F(DriverRegistration, TheDBISAMDriverIsNotAvailable) {
    // The driver can be found and activated like the others; only reading a schema fails, with a
    // message and not an exception.
    const IntfPtr<IqsQ4RDBDriver> driver = ActiveDatabaseDriver(*MustFindDatabaseDriver(*registry, "DBISAM 2.X"));
    const IntfPtr<IQ4XTypedProperties> properties = testing_support::DriverProperties({{"Directory", "/tmp"}});
    // Starts out filled to show that the failing call clears it.
    std::string error, text = "stale";
    EXPECT_FALSE(driver->ReadSchema(0, properties.get(), false, error, text));
    EXPECT_EQ(error, "The DBISAM 2.X database driver is not available on this system.");
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace vessaro
