// Namespaces, object types, their links, completion, property look-up,
// display names, the type-to-interface map and the OCL faces of a type.

#include <gtest/gtest.h>

#include "framework/components/component_interfaces.h"
#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/tests/model_fixture.h"

namespace vessaro {
namespace {

using testing_support::ErrorOf;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ObjectTypes : public testing_support::ModelFixture {};

// Asking again for a name gives the same object, and each type is also found in the registry by a
// path of namespace and type name.
TEST_F(ObjectTypes, NamespacesAndTypesAreMirroredInTheRegistry) {
    const IntfPtr<IQ4X_ObjectModelNamespace> shapes = models->FindOrAddNamespace("Shapes");
    EXPECT_EQ(models->FindOrAddNamespace("Shapes").get(), shapes.get());
    const IntfPtr<IQ4X_ObjectType> circle = shapes->FindOrAddObjectType("Circle");
    EXPECT_EQ(shapes->FindOrAddObjectType("Circle").get(), circle.get());
    const IntfPtr<IQ4XComponent> component =
        TheComponentRegistry()->FindComponentByPath("ObjectModels/Namespaces/Shapes/Types/Circle/Component", true);
    EXPECT_EQ(component->GetDescription(), "\"Dummy\" component to hold the IQ4X_ObjectType instance (in CustomInfo).");
    EXPECT_EQ(circle->GetQualifiedName(), "Shapes::Circle");
    EXPECT_EQ(circle->GetIndexInNamespace(), 0);
    // The index counts within the namespace from 0, so Square gets 1. The next line asks for
    // Square again and relies on getting the same type, whose number directly follows Circle's
    // because no other type was added between them.
    EXPECT_EQ(shapes->FindOrAddObjectType("Square")->GetIndexInNamespace(), 1);
    EXPECT_EQ(shapes->FindOrAddObjectType("Square")->GetTypeNumber(), circle->GetTypeNumber() + 1);
    EXPECT_EQ(models->FindObjectType("Shapes", "Circle", true).get(), circle.get());
    // With false a miss gives null; with true the same miss raises the error.
    EXPECT_FALSE(models->FindNamespace("Nowhere", false));
    EXPECT_EQ(ErrorOf([&] { models->FindNamespace("Nowhere", true); }), "ObjectModel namespace: Nowhere not found");
    EXPECT_FALSE(shapes->FindObjectType("Triangle", false));
}

// The supertype is given by its qualified name while neither its namespace nor its type exists.
// One call must create both and set the link in both directions.
TEST_F(ObjectTypes, AQualifiedSupertypeCreatesItsNamespaceAndType) {
    const IntfPtr<IQ4X_ObjectType> circle = Type("Shapes::Circle");
    circle->AddSuperType("Geometry::Figure", true);
    const IntfPtr<IQ4X_ObjectType> figure = models->FindObjectType("Geometry", "Figure", true);
    EXPECT_EQ(circle->GetSuperTypes()->GetItem(0).get(), figure.get());
    EXPECT_EQ(figure->GetSubTypes()->GetItem(0).get(), circle.get());
    EXPECT_TRUE(circle->InheritsFrom(figure.get()));
    EXPECT_FALSE(figure->InheritsFrom(circle.get()));
}

// The names "Base" and "Derived" have no namespace here and are resolved in M, the namespace of
// the type they are called on.
TEST_F(ObjectTypes, ALinkDeclaredFromBothSidesIsKeptOnceAndCountedOnce) {
    const IntfPtr<IQ4X_ObjectType> base = Type("M::Base");
    const IntfPtr<IQ4X_ObjectType> derived = Type("M::Derived");
    derived->AddSuperType("Base", true);
    base->AddSubType("Derived", true);
    EXPECT_EQ(base->GetSubTypes()->GetCount(), 1);
    EXPECT_EQ(derived->GetSuperTypes()->GetCount(), 1);
    derived->CreateInstance();
    // Counting with true takes in the subtypes. Were the link stored twice, the one Derived
    // instance would be counted twice and give 2.
    EXPECT_EQ(base->GetInstanceCount(true), 1);
}

TEST_F(ObjectTypes, CompletionAddsSystemObjectAndInheritsProperties) {
    const IntfPtr<IQ4X_ObjectType> base = Type("M::Base");
    const IntfPtr<IQ4X_ObjectType> derived = Type("M::Derived");
    derived->AddSuperType("Base", true);
    Attribute(derived, "Size", "Integer");
    const IntfPtr<IQ4X_Property> name = Attribute(base, "Name", "String");
    // The look-up ignores case: "name" finds "Name" here, and "NAME" does so after completion.
    EXPECT_EQ(derived->FindProperty("name", false).get(), name.get());  // before completion, through the hierarchy
    models->CompleteModels();
    // No type here names System::Object as its supertype; completion puts it at the top, and it
    // has no supertype itself.
    const IntfPtr<IQ4X_ObjectType> object = models->FindObjectType("System", "Object", true);
    EXPECT_TRUE(derived->InheritsFrom(object.get()));
    EXPECT_EQ(object->GetSuperTypes()->GetCount(), 0);
    const IntfPtr<IQ4X_PropertyList> all = derived->GetAllProperties();
    // A type's own properties come first and the inherited ones follow. Size is declared on
    // Derived and so stands before Name from Base.
    ASSERT_EQ(all->GetCount(), 2);
    EXPECT_EQ(all->GetItem(0)->GetName(), "Size");
    EXPECT_EQ(all->GetItem(1)->GetName(), "Name");
    EXPECT_EQ(derived->FindProperty("NAME", true).get(), name.get());
    EXPECT_EQ(ErrorOf([&] { derived->FindProperty("Colour", true); }),
              "The object type: M::Derived doesn't support the property named: Colour");
    // Inherited properties get their own entry in the registry under the derived type, too.
    EXPECT_TRUE(TheComponentRegistry()->FindComponentByPath(
        "ObjectModels/Namespaces/M/Types/Derived/AllProperties/Name", false));
}

// A and B are each other's supertype, so a walk that kept no track of visited types would not end.
TEST_F(ObjectTypes, ACyclicHierarchyIsReportedOnceAndWalksStop) {
    const IntfPtr<IQ4X_ObjectType> a = Type("M::A");
    const IntfPtr<IQ4X_ObjectType> b = Type("M::B");
    a->AddSuperType("B", true);
    b->AddSuperType("A", true);
    // M::C is unrelated on purpose: the walk cannot stop early at a match and has to go round the
    // whole cycle.
    EXPECT_FALSE(a->InheritsFrom(Type("M::C").get()));
    a->CreateInstance();
    // The instance of A is counted once for B, although the cycle leads back to the same types.
    EXPECT_EQ(b->GetInstanceCount(true), 1);
    EXPECT_FALSE(a->FindPropertyInHierarchy("Missing"));
    EXPECT_EQ(ErrorOf([&] { models->CompleteModels(); }),
              "There seems to be a cyclic dependency involving the object type: M::A");
    // The cycle was reported by CompleteModels, and completing the type again must not raise it a
    // second time.
    EXPECT_NO_THROW(a->Complete());
}

// Covers three sources of a display name: a property called Name without further declaration, the
// property set by SetDisplayNameProperty, and a generated text when there is neither.
TEST_F(ObjectTypes, DisplayNamesComeFromTheNameOrTheDeclaredProperty) {
    const IntfPtr<IQ4X_ObjectType> named = Type("M::Named");
    const IntfPtr<IQ4X_Property_String> name = Supports<IQ4X_Property_String>(Attribute(named, "Name", "String").get());
    const IntfPtr<IQ4X_ObjectType> titled = Type("M::Titled");
    const IntfPtr<IQ4X_Property_String> title =
        Supports<IQ4X_Property_String>(Attribute(titled, "Title", "String").get());
    titled->SetDisplayNameProperty("Title");
    const IntfPtr<IQ4X_ObjectType> plain = Type("M::Plain");
    models->CompleteModels();
    const IntfPtr<IQ4X_Object> n = named->CreateInstance();
    name->SetAsString(n.get(), "first");
    const IntfPtr<IQ4X_Object> t = titled->CreateInstance();
    title->SetAsString(t.get(), "A title");
    EXPECT_EQ(n->GetDisplayName(), "first");
    EXPECT_EQ(t->GetDisplayName(), "A title");
    const std::string anonymous = plain->CreateInstance()->GetDisplayName();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The part up to the closing bracket is not compared.
    EXPECT_EQ(anonymous.rfind("Object($", 0), 0u) << anonymous;
    EXPECT_EQ(anonymous.back(), ')');
    // The type supplies the link text for a value that is one of its objects; the integer below is
    // no object and raises the error.
    EXPECT_EQ(Supports<IQ4X_LinkTextProvider>(named.get())->GetLinkText(Supports<IOCLValue>(n.get()).get()), "first");
    EXPECT_EQ(ErrorOf([&] {
                  Supports<IQ4X_LinkTextProvider>(named.get())
                      ->GetLinkText(GetOCLValueFactory()->CreateInteger(4).get());
              }),
              "Internal error:  TQ4X_ObjectType.GetLinkText not supposed to get values of type: Integer (value was: 4)");
}

TEST_F(ObjectTypes, TheTypeToInterfaceMapServesOneNamespace) {
    const IntfPtr<IQ4X_ObjectType> a = Type("M::A");
    const IntfPtr<IQ4X_ObjectModelNamespace> m = models->FindNamespace("M", true);
    const IntfPtr<IQ4X_ObjectTypeToInterfaceMap> map = m->CreateTypeToInterfaceMap();
    // Added after the map was made, so the map must cope with a type it did not know at creation:
    // null before an entry is set, and the stored value afterwards.
    const IntfPtr<IQ4X_ObjectType> later = Type("M::Later");
    EXPECT_FALSE(map->GetForType(later.get()));
    // The stored value may be any interface. The type M::A is merely at hand, and comparing
    // pointers shows that it comes back unchanged.
    map->SetForType(later.get(), IntfPtr<IInterface>(a.get()));
    EXPECT_EQ(map->GetForObject(later->CreateInstance().get()).get(), static_cast<IInterface*>(a.get()));
    map->Clear();
    EXPECT_FALSE(map->GetForType(later.get()));
    // N::B is created on the spot in another namespace. The map must refuse it with an error
    // rather than answer null as it does for an empty entry.
    EXPECT_EQ(ErrorOf([&] { map->GetForType(Type("N::B").get()); }),
              "Internal (or addin) error. ObjectTypeToInterfaceMap tries to access value for type: N::B while the "
              "mapping was set up for namespace: M");
}

// The same object is used through three interfaces: as model type, as OCL type and as OCL value.
// Its name depends on which one is asked: the model type says "Derived", the OCL type
// "M::Derived".
TEST_F(ObjectTypes, ATypeIsAnOCLTypeAndAValue) {
    const IntfPtr<IQ4X_ObjectType> base = Type("M::Base");
    const IntfPtr<IQ4X_ObjectType> derived = Type("M::Derived");
    derived->AddSuperType("Base", true);
    const IntfPtr<IOCLType> baseType = Supports<IOCLType>(base.get());
    const IntfPtr<IOCLType> derivedType = Supports<IOCLType>(derived.get());
    const IntfPtr<IOCLTypeFactory> types = GetOCLTypeFactory();
    EXPECT_EQ(derivedType->GetName(), "M::Derived");
    EXPECT_EQ(derived->GetName(), "Derived");
    EXPECT_TRUE(derivedType->ConformsTo(baseType.get()));
    EXPECT_FALSE(baseType->ConformsTo(derivedType.get()));
    // Conformance to the OCL Any type holds in both directions, unlike that between Derived and
    // Base.
    EXPECT_TRUE(derivedType->ConformsTo(types->GetOCLAnyType().get()));
    EXPECT_TRUE(types->GetOCLAnyType()->ConformsTo(derivedType.get()));
    EXPECT_EQ(types->FindType("M::Derived").get(), derivedType.get());
    const IntfPtr<IOCLType> meta = types->CreateMetaType(derivedType.get());
    EXPECT_EQ(meta->GetName(), "MetaType(M::Derived)");
    // Meta types conform to each other as the types inside them do.
    EXPECT_TRUE(meta->ConformsTo(types->CreateMetaType(baseType.get()).get()));
    const IntfPtr<IOCLValue> asValue = Supports<IOCLValue>(derived.get());
    EXPECT_EQ(asValue->AsString(), "M::Derived");
    // Results are compared by pointer, which works because the value factory hands out the same
    // true and false objects each time.
    EXPECT_EQ(asValue->IsEqualTo(asValue.get()).get(), GetOCLValueFactory()->GetTrue().get());
    EXPECT_EQ(asValue->IsEqualTo(Supports<IOCLValue>(base.get()).get()).get(), GetOCLValueFactory()->GetFalse().get());
    const IntfPtr<IOCLValue> number = GetOCLValueFactory()->CreateInteger(1);
    // Against a value that is not a type, the expected result is that very value and not a
    // boolean.
    EXPECT_EQ(asValue->IsNotEqualTo(number.get()).get(), number.get());
}

}  // namespace
}  // namespace vessaro
