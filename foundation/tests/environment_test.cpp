/*
 * Checks an environment that holds named properties, found without regard to case and at most one
 * to a name. Properties enter it ready-made through Add, or are made on demand by GetOrCreate and
 * SetBoolean. When the environment is destroyed it resets the properties it holds.
 */
#include <gtest/gtest.h>

#include "foundation/base/environment.h"
#include "foundation/base/errors.h"

using namespace vessaro;

namespace {

class CountingProperty : public TqsEnvironmentProperty {
public:
    using TqsEnvironmentProperty::TqsEnvironmentProperty;
    // The count is static because it is read after the environment that held the properties is
    // gone. A test that relies on it must set it to zero first.
    void Reset() override { ++resets; }
    static inline int resets = 0;
};

TEST(Environment, GetOrCreateMakesOnePropertyPerNameIgnoringCase) {
    TqsEnvironment environment;
    TqsEnvironmentProperty* made = environment.GetOrCreate("DatasetProvider", EnvironmentPropertyClass<CountingProperty>());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "DatasetProvider");
    EXPECT_NE(dynamic_cast<CountingProperty*>(made), nullptr);
    // The name is already taken, so the class asked for is ignored and the existing property comes
    // back, even though it is of another class.
    EXPECT_EQ(environment.GetOrCreate("datasetprovider", EnvironmentPropertyClass<TqsEnvironment_BooleanProperty>()),
              made);
    EXPECT_EQ(environment.Find("DATASETPROVIDER"), made);
    EXPECT_FALSE(environment.Exists("Other"));
}

TEST(Environment, SetBooleanCreatesAndSetsABooleanProperty) {
    TqsEnvironment environment;
    environment.SetBoolean("Batch", true);
    auto* property = dynamic_cast<TqsEnvironment_BooleanProperty*>(environment.Find("batch"));
    ASSERT_NE(property, nullptr);
    EXPECT_TRUE(property->IsBoolean());
    EXPECT_TRUE(property->GetValue());
    // The second call sets the existing property and does not replace it, so the pointer obtained
    // earlier shows the new value.
    environment.SetBoolean("BATCH", false);
    EXPECT_FALSE(property->GetValue());
    property->SetValue(true);
    property->Reset();
    EXPECT_FALSE(property->GetValue());
}

TEST(Environment, AddAnswersWhetherTheNameIsTakenByThatProperty) {
    TqsEnvironment environment;
    auto* first = new TqsEnvironmentProperty("Zeta");
    EXPECT_TRUE(environment.Add(first));
    // Adding the same object again counts as success; only a different object under the same name
    // is refused.
    EXPECT_TRUE(environment.Add(first));
    // A local object will do here, since the refused property is not entered and the name still
    // leads to the first one.
    TqsEnvironmentProperty second("zeta");
    EXPECT_FALSE(environment.Add(&second));
    EXPECT_EQ(environment.Find("ZETA"), first);
    EXPECT_FALSE(first->IsBoolean());
}

TEST(Environment, AddAssertsAPropertyWithAName) {
    TqsEnvironment environment;
    TqsEnvironmentProperty unnamed("");
    EXPECT_THROW(environment.Add(nullptr), EAssertionFailed);
    EXPECT_THROW(environment.Add(&unnamed), EAssertionFailed);
}

TEST(Environment, FreeingTheEnvironmentResetsItsProperties) {
    CountingProperty::resets = 0;
    {
        TqsEnvironment environment;
        environment.GetOrCreate("A", EnvironmentPropertyClass<CountingProperty>());
        environment.GetOrCreate("B", EnvironmentPropertyClass<CountingProperty>());
    }
    EXPECT_EQ(CountingProperty::resets, 2);
}

}  // namespace
