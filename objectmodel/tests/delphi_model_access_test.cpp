// Typed access to the Delphi and Doc models: what each member finds, what
// it keeps, and the errors of a model that lacks what it needs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/components/component_registry.h"
#include "objectmodel/delphimodel/delphi_model.h"
#include "objectmodel/delphimodel/doc_model.h"
#include "objectmodel/delphimodel/kept_model_lookups.h"
#include "objectmodel/tests/model_fixture.h"
#include "objectmodel/tests/shipped_models_fixture.h"

namespace vessaro {
namespace {

using namespace testing_support;

using DelphiModelAccess = ShippedModelsFixture;
using DelphiModelOwnModels = ObjectModelPackageFixture;

std::string ModelFile(const std::string& nameSpace, const std::string& body) {
    return "<!DOCTYPE Q4XObjectModel>\n<Q4XObjectModel Namespace=\"" + nameSpace + "\">\n" + body +
           "</Q4XObjectModel>\n";
}

TEST_F(DelphiModelAccess, TypesListsAndNamesReachTheShippedModel) {
    EXPECT_EQ(TDelphi_Unit::ObjectType()->GetQualifiedName(), "Delphi::Unit");
    EXPECT_EQ(TDoc_Doc::ObjectType()->GetQualifiedName(), "Doc::Doc");
    const IntfPtr<IQ4X_Object> first = TDelphi_DelphiCode::CreateInstance();
    const IntfPtr<IQ4X_Object> second = TDelphi_DelphiCode::CreateInstance();
    const IntfPtr<IQ4X_Object> unit = TDelphi_Unit::CreateInstance();
    TDelphi_Unit::SetName(unit.get(), "SmplBase");
    TDelphi_DelphiCode::GetUnits(first.get())->Add(unit.get());
    // The relation kept by the first call serves the second object too.
    EXPECT_EQ(TDelphi_DelphiCode::GetUnits(first.get())->GetCount(), 1);
    EXPECT_EQ(TDelphi_DelphiCode::GetUnits(second.get())->GetCount(), 0);
    EXPECT_EQ(TDelphi_Unit::GetName(TDelphi_DelphiCode::GetUnits(first.get())->GetItem(0).get()), "SmplBase");

    // Shared relations: an Event named through the Property members, a
    // Unit documented through the CodeItem member.
    const IntfPtr<IQ4X_Object> event = TDelphi_Event::CreateInstance();
    TDelphi_Property::SetName(event.get(), "OnChange");
    TDelphi_Property::SetVisibility(event.get(), 3);
    EXPECT_EQ(Supports<IQ4X_Property_Integer>(event->GetObjectType()->FindProperty("Visibility", true).get())
                  ->GetAsInteger(event.get()),
              3);
    const IntfPtr<IQ4X_Object> doc = TDoc_Doc::CreateInstance();
    TDoc_Doc::SetSummary(doc.get(), "Shapes.");
    TDelphi_CodeItem::SetDocumentation(unit.get(), doc.get());
    EXPECT_EQ(Supports<IQ4X_Property_OneToOne>(unit->GetObjectType()->FindProperty("Documentation", true).get())
                  ->GetObject(unit.get()),
              doc);
}

// Each member keeps its own relation, found on the first object it gets and
// used for every later one.
TEST_F(DelphiModelOwnModels, EachMemberKeepsTheRelationOfTheFirstObjectItWasGiven) {
    LoadModelPackage("Split", {{"Delphi.ObjectModel",
                                ModelFile("Delphi",
                                          "<Type Name=\"Unit\"><Properties><Property Name=\"Name\" "
                                          "Type=\"String\"/></Properties></Type>\n"
                                          "<Type Name=\"Class\"><Properties><Property Name=\"Name\" "
                                          "Type=\"String\"/></Properties></Type>\n")}});
    CompleteObjectModels();
    const IntfPtr<IQ4X_Object> cls = TDelphi_Class::CreateInstance();
    const IntfPtr<IQ4X_Object> unit = TDelphi_Unit::CreateInstance();
    TDelphi_Unit::SetName(cls.get(), "TClassName");
    TDelphi_Unit::SetName(unit.get(), "UnitName");
    const auto className = Supports<IQ4X_Property_String>(cls->GetObjectType()->FindProperty("Name", true).get());
    EXPECT_EQ(className->GetAsString(cls.get()), "TClassName");
    EXPECT_EQ(className->GetAsString(unit.get()), "UnitName");
    // The getter found its own relation, the unit's, which nobody set.
    EXPECT_EQ(TDelphi_Unit::GetName(unit.get()), "");
}

TEST_F(DelphiModelOwnModels, AModelWithoutWhatAMemberNeedsRaisesNamingIt) {
    LoadModelPackage("Odd", {{"Delphi.ObjectModel",
                              ModelFile("Delphi", "<Type Name=\"Unit\"><Properties><Property Name=\"Name\" "
                                                  "Type=\"Integer\"/></Properties></Type>\n")}});
    CompleteObjectModels();
    const IntfPtr<IQ4X_Object> unit = TDelphi_Unit::CreateInstance();
    const struct {
        const char* what;
        std::function<void()> action;
        std::string error;
    } cases[] = {
        {"relation of another kind", [&] { TDelphi_Unit::SetName(unit.get(), "U"); },
         "The property named: Name of the object type: Delphi::Unit is not a String property"},
        {"missing relation", [&] { TDelphi_Unit::GetClasses(unit.get()); },
         "The object type: Delphi::Unit doesn't support the property named: Classes"},
        {"missing type", [] { TDelphi_Class::ObjectType(); }, "Tried to find component: ObjectModels/Namespaces/Delphi/Types/Class/Component"},
        {"missing namespace", [] { TDoc_Doc::CreateInstance(); }, "ObjectModel namespace: Doc not found"},
    };
    for (const auto& c : cases) EXPECT_THAT(ErrorOf(c.action), ::testing::HasSubstr(c.error)) << c.what;
    EXPECT_THROW(TDelphi_Unit::GetName(nullptr), EAssertionFailed);
}

// What a member keeps belongs to the service it came from: after the
// registry is made again, the member finds the new service's type.
TEST_F(DelphiModelAccess, KeptLookupsFollowANewObjectModelsService) {
    ASSERT_TRUE(TDelphi_Unit::ObjectType());
    ASSERT_EQ(TDelphi_DelphiCode::GetUnits(TDelphi_DelphiCode::CreateInstance().get())->GetCount(), 0);
    TheComponentRegistry() = nullptr;
    LoadModelPackage("Again", {{"Delphi.ObjectModel", ShippedFileText("Delphi.ObjectModel")},
                               {"Doc.ObjectModel", ShippedFileText("Doc.ObjectModel")}});
    CompleteObjectModels();
    EXPECT_EQ(TDelphi_Unit::ObjectType(), Q4X_GetObjectModels()->FindObjectType("Delphi", "Unit", true));
    const IntfPtr<IQ4X_Object> again = TDelphi_DelphiCode::CreateInstance();
    TDelphi_DelphiCode::GetUnits(again.get())->Add(TDelphi_Unit::CreateInstance().get());
    EXPECT_EQ(TDelphi_DelphiCode::GetUnits(again.get())->GetCount(), 1);
}

// A scope answers the service it began with, inner scopes included, and
// lets the next call find a new one once it ends.
TEST_F(DelphiModelAccess, AGenerationScopeHoldsTheServiceItBeganWithUntilItEnds) {
    ASSERT_TRUE(TDelphi_Unit::ObjectType());
    const std::uint64_t before = ObjectModelsGeneration();
    {
        const KeptModelGenerationScope scope;
        { const KeptModelGenerationScope inner; }
        TheComponentRegistry() = nullptr;
        LoadModelPackage("Again", {{"Delphi.ObjectModel", ShippedFileText("Delphi.ObjectModel")},
                                   {"Doc.ObjectModel", ShippedFileText("Doc.ObjectModel")}});
        CompleteObjectModels();
        EXPECT_EQ(ObjectModelsGeneration(), before);
    }
    EXPECT_NE(ObjectModelsGeneration(), before);
    EXPECT_EQ(TDelphi_Unit::ObjectType(), Q4X_GetObjectModels()->FindObjectType("Delphi", "Unit", true));
}

}  // namespace
}  // namespace vessaro
