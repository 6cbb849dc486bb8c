// Relation types and attribute properties.

#include <gtest/gtest.h>

#include "foundation/host/ui_host.h"
#include "objectmodel/tests/model_fixture.h"

namespace vessaro {
namespace {

using testing_support::ErrorOf;

// Checks how properties of an object type store, find and describe their values. A test gets the
// type from the model, adds attributes of a given relation kind, asks each for its typed
// interface, and then reads and writes values on instances through that property. The object is
// passed to every such call, so one property serves many instances. Relation kinds also describe
// the names of their accessors and interfaces.
class Relations : public testing_support::ModelFixture {};

TEST_F(Relations, StringValuesAreFoundIgnoringCase) {
    const IntfPtr<IQ4X_ObjectType> item = Type("M::Item");
    const IntfPtr<IQ4X_Property_String> name = Supports<IQ4X_Property_String>(Attribute(item, "Name", "String").get());
    const IntfPtr<IQ4X_Object> a = item->CreateInstance();
    const IntfPtr<IQ4X_Object> b = item->CreateInstance();
    EXPECT_EQ(name->GetAsString(a.get()), "");
    name->SetAsString(a.get(), "abc");
    // A second object with another value, so that the search must pick by content and not just
    // return any instance.
    name->SetAsString(b.get(), "other");
    EXPECT_EQ(name->FindObject(item.get(), "ABC").get(), a.get());
    // No match gives null, not an error.
    EXPECT_FALSE(name->FindObject(item.get(), "none"));
    EXPECT_EQ(name->GetOCLValue(a.get())->AsString(), "abc");
}

TEST_F(Relations, BooleansAndIntegersHaveDefaults) {
    const IntfPtr<IQ4X_ObjectType> item = Type("M::Item");
    const IntfPtr<IQ4X_Property_Boolean> flag = Supports<IQ4X_Property_Boolean>(Attribute(item, "Flag", "Boolean").get());
    const IntfPtr<IQ4X_Property_Integer> size = Supports<IQ4X_Property_Integer>(Attribute(item, "Size", "Integer").get());
    const IntfPtr<IQ4X_Object> object = item->CreateInstance();
    EXPECT_FALSE(flag->GetAsBoolean(object.get()));
    EXPECT_EQ(size->GetAsInteger(object.get()), 0);
    flag->SetAsBoolean(object.get(), true);
    std::int32_t stored = 0;
    ASSERT_TRUE(object->GetIntegerBasedValue(flag.get(), stored));
    // True is stored as -1, so code that reads the raw integer must not compare it with 1.
    EXPECT_EQ(stored, -1);
    size->SetAsInteger(object.get(), 12);
    EXPECT_EQ(size->GetOCLValue(object.get())->AsString(), "12");
    EXPECT_EQ(flag->GetOCLValue(object.get())->AsString(), "true");
    EXPECT_EQ(flag->GetOCLType()->GetName(), "Boolean");
}

TEST_F(Relations, AttributesHaveFixedShapeAndTexts) {
    const IntfPtr<IQ4X_ObjectType> item = Type("M::Item");
    const IntfPtr<IQ4X_Property> first = Attribute(item, "Name", "String");
    // The same name is used twice on purpose: both attributes are kept, the look-up by name
    // returns the first, and their ids follow on from each other.
    const IntfPtr<IQ4X_Property> second = Attribute(item, "Name", "String");
    EXPECT_EQ(item->GetProperties()->GetCount(), 2);
    EXPECT_EQ(item->FindProperty("Name", true).get(), first.get());
    EXPECT_EQ(second->GetId(), first->GetId() + 1);
    EXPECT_FALSE(first->GetOppositeProperty());
    // Bounds of 0 and 1 mean an optional single value.
    EXPECT_EQ(first->GetUpperbound(), 1);
    EXPECT_EQ(first->GetLowerbound(), 0);
    struct Row {
        const char* kind;
        const char* valueType;
        const char* getter;
        const char* setter;
        const char* interface;
    };
    const Row rows[] = {
        {"Boolean", "Wordbool", "GetAsBoolean", "SetAsBoolean", "IQ4X_Property_Boolean"},
        {"String", "Widestring", "GetAsString", "SetAsString", "IQ4X_Property_String"},
        {"Integer", "Integer", "GetAsInteger", "SetAsInteger", "IQ4X_Property_Integer"},
        {"Interface", "IUnknown", "GetAsInterface", "SetAsInterface", "IQ4X_Property_Interface"},
    };
    // Each kind is asked about the same String property, so the names must come from the relation
    // type and not from the property passed in.
    for (const Row& row : rows) {
        const IntfPtr<IQ4X_PropertyType> type = models->FindRelationType(row.kind, true);
        const IntfPtr<IQ4X_DelphiRelationInfo> info = type->GetDelphiRelationInfo();
        EXPECT_EQ(type->GetName(), row.kind);
        EXPECT_EQ(info->GetValueTypeName(first.get()), row.valueType);
        EXPECT_EQ(info->GetGetterName(first.get()), row.getter);
        EXPECT_EQ(info->GetSetterName(first.get()), row.setter);
        EXPECT_EQ(info->GetPropertyInterfaceName(first.get()), row.interface);
    }
    // An unknown kind raises an error that names the registry path searched, here ending in
    // "Colour".
    EXPECT_NE(ErrorOf([&] { models->FindRelationType("Colour", true); }).find("ObjectModels/RelationTypes/Colour"),
              std::string::npos);
}

TEST_F(Relations, InterfaceValuesAreClearedOnDeleteAndHaveNoOCLFace) {
    const IntfPtr<IQ4X_ObjectType> item = Type("M::Item");
    const IntfPtr<IQ4X_Property_Interface> custom =
        Supports<IQ4X_Property_Interface>(Attribute(item, "Custom", "Interface").get());
    const IntfPtr<IQ4X_Object> a = item->CreateInstance();
    const IntfPtr<IQ4X_Object> b = item->CreateInstance();
    custom->SetAsInterface(a.get(), IntfPtr<IInterface>(b.get()));
    custom->SetAsInterface(b.get(), IntfPtr<IInterface>(a.get()));  // a cycle that deletion breaks
    // Compared as IInterface pointers because the same object can have different addresses under
    // different interfaces.
    EXPECT_EQ(custom->GetAsInterface(a.get()).get(), static_cast<IInterface*>(b.get()));
    a->Delete();
    // The local pointer still holds the deleted object, so it can be asked whether its value was
    // cleared.
    EXPECT_FALSE(custom->GetAsInterface(a.get()));
    // Silences the host while the expected failure is provoked. The check after it is non-fatal,
    // so the output is restored even if no EAbort arrives.
    HeadlessHost().SetOutput(nullptr);
    EXPECT_THROW(custom->GetOCLValue(b.get()), EAbort);
    HeadlessHost().SetOutput(&std::cerr);
}

}  // namespace
}  // namespace vessaro
