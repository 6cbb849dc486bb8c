// The model API generator against golden units (VESSARO_UPDATE_GOLDEN=1
// writes the files instead), and its must-find error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "objectmodel/apigen/model_api_generator.h"
#include "objectmodel/tests/model_fixture.h"

namespace vessaro {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

void ExpectGolden(const std::string& name, const std::string& actual) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    const fs::path golden = fs::path(data ? data : "data") / "golden" / name;
    const char* update = std::getenv("VESSARO_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual);
}

using ModelAPIGenerator = ModelFixture;

TEST_F(ModelAPIGenerator, AnEmptyNamespaceGivesTheTwoStartsAndTheEnd) {
    models->FindOrAddNamespace("Empty");
    models->CompleteModels();
    ExpectGolden("Empty.ModelAPI.pas", GenerateModelAPIUnit("Empty", "2026-12-15"));
}

// An abstract type with a String attribute, a subtype with the other three
// attribute kinds and a to-many end, and a type with the to-one end.
TEST_F(ModelAPIGenerator, ASmallNamespaceMatchesItsGoldenUnit) {
    const IntfPtr<IQ4X_ObjectType> named = Type("Fix::Named");
    named->SetIsAbstract(true);
    Attribute(named, "Name", "String");
    const IntfPtr<IQ4X_ObjectType> box = Type("Fix::Box");
    box->AddSuperType("Named", true);
    Attribute(box, "Count", "Integer");
    Attribute(box, "Open", "Boolean");
    Attribute(box, "Handle", "Interface");
    const IntfPtr<IQ4X_ObjectType> part = Type("Fix::Part");
    Associate(box, "Parts", "0..*", true, part, "Box", "1", false);
    models->CompleteModels();

    const std::string unit = GenerateModelAPIUnit("Fix", "2026-12-15");
    ExpectGolden("Fix.ModelAPI.pas", unit);
    // The to-many end has no setter, neither declared nor implemented.
    EXPECT_NE(unit.find("GetParts"), std::string::npos);
    EXPECT_EQ(unit.find("SetParts"), std::string::npos);
    EXPECT_NE(unit.find("SetBox"), std::string::npos);
}

TEST_F(ModelAPIGenerator, AMissingNamespaceRaisesTheMustFindError) {
    EXPECT_EQ(ErrorOf([] { GenerateModelAPIUnit("Nowhere", "today"); }), "ObjectModel namespace: Nowhere not found");
}

}  // namespace
}  // namespace vessaro
