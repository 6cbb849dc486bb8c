/*
 * Checks that the built-in schemas, once registered with a standard component factory, show up as
 * described components and can be fetched by name. Both tests register the schema services, then
 * the schemas, and only then create the application over that factory. The component registry and
 * the DTD provider lookup are global state, so the fixture clears them after each test.
 */
#include "framework/resources/builtin_schema_registration.h"

#include <gtest/gtest.h>

#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"
#include "framework/components/component_registry.h"
#include "framework/resources/schema_services.h"

using namespace vessaro;

namespace {

class BuiltInSchemaRegistration : public ::testing::Test {
protected:
    void TearDown() override {
        // Left set, the two globals would let a later test resolve names through this test's
        // registrations.
        TheComponentRegistry() = nullptr;
        SetDTDProviderLookup(nullptr);
    }

    // "name: description" of the factory's schema components.
    static std::string SchemaComponents(TQ4XStandardComponentFactory& factory) {
        std::string text;
        for (int i = 0; i < factory.GetCount(); ++i) {
            const IntfPtr<IQ4XComponentInfo> info = factory.GetItem(i);
            if (info->GetCategory() == kSchemasCategory)
                text += info->GetName() + ": " + info->GetDescription() + "\n";
        }
        return text;
    }
};

TEST_F(BuiltInSchemaRegistration, TheSchemasAreFoundByNameThroughTheProvider) {
    IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    RegisterSchemaServices(*factory);
    RegisterBuiltInSchemas(*factory);
    CreateQ4XApplication(*factory);

    EXPECT_EQ(SchemaComponents(*factory),
              "QSHelpSource: Defines the Q4R TopicFiles\n"
              "QSSchema: Defines the Q4R Schemas\n");
    EXPECT_EQ(FindDTDByName("QSHelpSource"), &TheHelpSourceDTD());
    // The lower-case spelling shows that the lookup ignores case.
    EXPECT_EQ(FindDTDByName("qsschema"), &TheQSSchemaDTD());
}

TEST_F(BuiltInSchemaRegistration, EveryRegistrationHandsOutTheOneSchemaOfTheProcess) {
    for (int run = 0; run < 2; ++run) {
        IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
        RegisterSchemaServices(*factory);
        RegisterBuiltInSchemas(*factory);
        CreateQ4XApplication(*factory);
        // Factory and registry are new in each round but the address must stay the same, so a
        // registration can't build a schema of its own.
        EXPECT_EQ(GetDTDByName("QSHelpSource"), &TheHelpSourceDTD()) << run;
        TheComponentRegistry() = nullptr;
    }
}

}  // namespace
