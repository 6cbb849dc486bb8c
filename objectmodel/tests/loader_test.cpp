// The ObjectModel loader: directory packages of model files, its errors,
// and the shipped Delphi and Doc models.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/tests/resource_package_fixture.h"
#include "objectmodel/tests/shipped_models_fixture.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_model_loader.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/objectmodel_registration.h"

namespace vessaro {
namespace {

using namespace testing_support;

// Adds the object model's registrations to the package fixture and turns model text into directory
// packages on disk, so the tests go through the registry's package loading. LoadModel leaves the
// path of the file it wrote in file, and Problem builds the expected message from it, so a load
// has to come before the call of Problem that belongs to it.
class ObjectModelLoader : public ResourcePackageFixture {
protected:
    void SetUp() override {
        ResourcePackageFixture::SetUp();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs without the schema.
        ASSERT_TRUE(ObjectModelFileSchema());
        factory->RegisterInstanceWithInfo(kSchemasCategory, "Q4XObjectModel",
                                          IntfPtr<IInterface>(new TSchemaShared(ObjectModelFileSchema())), "", "", nullptr);
        RegisterObjectModelComponents(*factory);
        // The result is dropped: the call is made for its effect, and only after the factory holds
        // the schema and the components.
        Registry();
    }
    // Writes each pair of file name and text into the scratch directory name.Q4X and returns that
    // directory's path. An existing directory is no error, so files from an earlier call with the
    // same name would stay in the package.
    std::string MakePackage(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string path = scratch.File(name + ".Q4X");
        std::filesystem::create_directories(path);
        for (const auto& [file, text] : files) scratch.Write(name + ".Q4X/" + file, text);
        return path;
    }
    // The failure of loading one model file with this body, or "(no exception)".
    std::string LoadModel(const std::string& body, const std::string& nameSpace = "Namespace=\"T\"") {
        // The counter goes up before use, so the first call writes Bad1.Q4X and the next Bad2.Q4X.
        // With a shared name, a load could meet what an earlier call wrote.
        const std::string path = MakePackage("Bad" + std::to_string(++packages),
                                             {{"M.ObjectModel", "<!DOCTYPE Q4XObjectModel>\n<Q4XObjectModel " +
                                                                    nameSpace + ">\n" + body + "</Q4XObjectModel>\n"}});
        // Set before the load, because the load is expected to throw and the message is compared
        // with this path character by character.
        file = path + "/M.ObjectModel";
        return MessageOf([&] { Registry().GetPackages()->LoadSystemPackage(path); });
    }
    // Reads file when called, so it describes the latest LoadModel. The blank line between the
    // prefix and the inner message is made of CR LF pairs.
    std::string Problem(const std::string& text) { return "Problem during processing of file: " + file + "\r\n\r\n" + text; }
    // Both look-ups ask for must-find, since the chain has no null checks of its own.
    IntfPtr<IQ4X_Property> PropertyOf(const char* nameSpace, const char* type, const char* name) {
        return Q4X_GetObjectModels()->FindObjectType(nameSpace, type, true)->GetProperties()->FindByName(name, true);
    }

    int packages = 0;
    std::string file;
};

TEST_F(ObjectModelLoader, IsRegisteredUnderItsKindWithPriorityAndDescription) {
    EXPECT_TRUE(Supports<TQ4XResourceLoader_ObjectModels>(
        RegisteredLoader("ObjectModel", 90, "Handles loading of Q4X ObjectModels (xml resources)").get()));
}

// The namespaces Shop and Sales point at each other: Shop's Order has Sales::Document as
// supertype, while Sales::Invoice has an end named Order. The checks on links and properties run
// before completion, so they show what loading alone has built.
TEST_F(ObjectModelLoader, TwoFilesWithForwardReferencesLoadThroughADirectoryPackage) {
    Registry().GetPackages()->LoadSystemPackage(PackageData("Shop.Q4X"));
    const IntfPtr<IQ4X_ObjectModels> models = Q4X_GetObjectModels();
    const IntfPtr<IQ4X_ObjectModelNamespace> shop = models->FindNamespace("Shop", true);
    EXPECT_EQ(shop->GetSummary(), "Orders and what they hold.");
    EXPECT_EQ(shop->GetDescription(), "<p>Used by the loader's tests.</p>");
    const IntfPtr<IQ4X_ObjectType> order = shop->FindObjectType("Order", true);
    const IntfPtr<IQ4X_ObjectType> document = models->FindObjectType("Sales", "Document", true);
    EXPECT_EQ(order->GetSummary(), "One order.");
    // Compares pointers: the supertype must be the very object that look-up finds, not a second
    // one made for the forward reference.
    EXPECT_EQ(order->GetSuperTypes()->GetItem(0).get(), document.get());
    EXPECT_TRUE(document->GetIsAbstract());
    EXPECT_FALSE(order->GetIsAbstract());
    EXPECT_EQ(models->FindObjectType("Sales", "Product", true)->GetSubTypes()->GetItem(0)->GetQualifiedName(),
              "Sales::Service");
    struct Row {
        const char* nameSpace;
        const char* type;
        const char* property;
        const char* interface;
        bool cascade;
    };
    // Associations appear here from both ends, as with Order.Lines and Line.Order. Cascade belongs
    // to the single end: Lines has it, while Order on Line does not.
    const Row rows[] = {
        {"Shop", "Order", "Number", "IQ4X_Property_Integer", false},
        {"Shop", "Order", "Paid", "IQ4X_Property_Boolean", false},
        {"Shop", "Order", "Lines", "IQ4X_Property_OneToMany", true},
        {"Shop", "Line", "Order", "IQ4X_Property_ManyToOne", false},
        {"Shop", "Order", "Invoice", "IQ4X_Property_OneToOne", true},
        {"Sales", "Invoice", "Order", "IQ4X_Property_OneToOne", false},
        {"Shop", "Order", "Tags", "IQ4X_Property_ManyToMany", false},
        {"Shop", "Tag", "Orders", "IQ4X_Property_ManyToMany", false},
        {"Shop", "Line", "Product", "IQ4X_Property_ManyToOne", false},
        {"Sales", "Product", "Lines", "IQ4X_Property_OneToMany", false},
        {"Sales", "Document", "Title", "IQ4X_Property_String", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + "." + row.property);
        const IntfPtr<IQ4X_Property> property = PropertyOf(row.nameSpace, row.type, row.property);
        // The property itself is passed in, as association ends map to four different interfaces:
        // to-one or to-many on either side.
        EXPECT_EQ(property->GetPropertyType()->GetDelphiRelationInfo()->GetPropertyInterfaceName(property.get()),
                  row.interface);
        EXPECT_EQ(property->GetCascadeDelete(), row.cascade);
    }
    // Completion comes only now, so that the instance below is made and named in a completed
    // model.
    CompleteObjectModels();
    // The display-name rule is the type's own; an abstract type still makes instances.
    const IntfPtr<IQ4X_Object> invoice = document->CreateInstance();
    Supports<IQ4X_Property_String>(invoice->GetObjectType()->FindProperty("Title", true).get())
        ->SetAsString(invoice.get(), "No. 7");
    EXPECT_EQ(invoice->GetDisplayName(), "No. 7");
}

// Each row is a faulty model body with the namespace attribute to use, and the whole message is
// compared. The second row, for example, is written to Bad2.Q4X/M.ObjectModel and must give the
// prefix with that path, a blank line and "Missing name for type in namespace: T". The rows with a
// bad multiplicity have a further level, which names the association end before the cause.
TEST_F(ObjectModelLoader, BrokenFilesAreReportedWithTheirFile) {
    struct Row {
        std::string body;
        std::string nameSpace;
        std::string message;
    };
    const Row rows[] = {
        {"", "", "Namespace for Q4XObjectModel must be provided"},
        {"<Type/>\n", "Namespace=\"T\"", "Missing name for type in namespace: T"},
        {"<Type Name=\"A\" Abstract=\"maybe\"/>\n", "Namespace=\"T\"", "Couldn't cast maybe to boolean."},
        {"<Type Name=\"A\"><SuperTypes><Supertype/></SuperTypes></Type>\n", "Namespace=\"T\"",
         "Missing Name attribute in supertype specification"},
        {"<Type Name=\"A\"><SubTypes><Subtype/></SubTypes></Type>\n", "Namespace=\"T\"",
         "Missing Name attribute in subtype specification"},
        {"<Type Name=\"A\"><Properties><Property Type=\"String\"/></Properties></Type>\n", "Namespace=\"T\"",
         "Missing name for Property for type: T::A"},
        {"<Type Name=\"A\"><Properties><Property Name=\"P\"/></Properties></Type>\n", "Namespace=\"T\"",
         "Missing type for Property: P for type: T::A"},
        {"<Type Name=\"A\"><Properties><Property Name=\"P\" Type=\"Association\"/></Properties></Type>\n",
         "Namespace=\"T\"", "The relation type Association does not make attribute properties (Property: P for type: T::A)"},
        {"<Assoc><AssocEnd Name=\"X\" ObjectType=\"A\" M=\"1\"/></Assoc>\n", "Namespace=\"T\"",
         "Missing AssocEnd in Assoc element."},
        {"<Assoc><AssocEnd Name=\"X\" M=\"1\"/><AssocEnd ObjectType=\"A\" M=\"1\"/></Assoc>\n", "Namespace=\"T\"",
         "ObjectType attribute is required in assocEnd start-tag. Namespace: T AssocEnd-Name: X"},
        {"<Assoc><AssocEnd Name=\"X\" ObjectType=\"A\" M=\"2\"/><AssocEnd ObjectType=\"A\" M=\"1\"/></Assoc>\n",
         "Namespace=\"T\"",
         "Problem reading association end named: X on type: T::A\r\n\r\nUnknown/unsupported relation multiplicity: 2"},
        {"<Assoc><AssocEnd Name=\"X\" ObjectType=\"A\" M=\"\"/><AssocEnd ObjectType=\"A\" M=\"1\"/></Assoc>\n",
         "Namespace=\"T\"",
         "Problem reading association end named: X on type: T::A\r\n\r\nUnknown/unsupported relation multiplicity: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // The load stands in its own statement because Problem reads the path that it sets. As two
        // arguments of one call, their order of evaluation would not be fixed.
        const std::string message = LoadModel(row.body, row.nameSpace);
        EXPECT_EQ(message, Problem(row.message));
    }
    // An unknown property type is looked for under a registry path that ends in its name. Only
    // that path is checked, not the full text. A load without an error fails too, as "(no
    // exception)" does not contain it.
    EXPECT_NE(LoadModel("<Type Name=\"A\"><Properties><Property Name=\"P\" Type=\"Colour\"/></Properties></Type>\n")
                  .find("ObjectModels/RelationTypes/Colour"),
              std::string::npos);
}

// Builds a tree of instances under one DelphiCode and deletes only the root. The population must
// return to its starting value, so every object added must be reached by the delete, the
// documentation objects included.
TEST_F(ObjectModelLoader, DeletingADelphiCodeOfTheShippedModelBringsThePopulationBack) {
    Registry().GetPackages()->LoadSystemPackage(
        MakePackage("Shipped", {{"Delphi.ObjectModel", ShippedFileText("Delphi.ObjectModel")},
                                {"Doc.ObjectModel", ShippedFileText("Doc.ObjectModel")}}));
    CompleteObjectModels();
    const IntfPtr<IQ4X_ObjectModels> models = Q4X_GetObjectModels();
    const auto type = [&](const char* nameSpace, const char* name) {
        return models->FindObjectType(nameSpace, name, true);
    };
    // Gives the list behind a one-to-many end of the owner. Adding to this list is how the test
    // hangs children on their parent.
    const auto list = [&](const IntfPtr<IQ4X_Object>& owner, const char* name) {
        return Supports<IQ4X_Property_OneToMany>(owner->GetObjectType()->FindProperty(name, true).get())
            ->GetObjects(owner.get());
    };
    // Makes a Doc with a summary and ties it to the item, so each call adds one to the population.
    const auto document = [&](const IntfPtr<IQ4X_Object>& item) {
        const IntfPtr<IQ4X_Object> doc = type("Doc", "Doc")->CreateInstance();
        Supports<IQ4X_Property_String>(doc->GetObjectType()->FindProperty("Summary", true).get())
            ->SetAsString(doc.get(), "summary");
        Supports<IQ4X_Property_OneToOne>(item->GetObjectType()->FindProperty("Documentation", true).get())
            ->SetObject(item.get(), doc.get());
    };
    // Later counts are compared with this baseline, so the test does not depend on the population
    // being zero.
    const int before = models->GetUniversePopulation();
    const IntfPtr<IQ4X_Object> code = type("Delphi", "DelphiCode")->CreateInstance();
    const IntfPtr<IQ4X_Object> unit = type("Delphi", "Unit")->CreateInstance();
    list(code, "Units")->Add(unit.get());
    document(unit);
    const IntfPtr<IQ4X_Object> cls = type("Delphi", "Class")->CreateInstance();
    list(unit, "Classes")->Add(cls.get());
    document(cls);
    for (const char* member : {"Property", "Method", "Event"}) {
        const IntfPtr<IQ4X_Object> object = type("Delphi", member)->CreateInstance();
        // Turns the type name into the name of its list on the class: Property gives Properties,
        // while Method and Event just take an s.
        list(cls, (std::string(member) == "Property" ? "Properties" : std::string(member) + "s").c_str())
            ->Add(object.get());
        Supports<IQ4X_Property_Integer>(object->GetObjectType()->FindProperty("Visibility", true).get())
            ->SetAsInteger(object.get(), 2);
        document(object);
    }
    // All four types go through the one end Variables, so the unit has a single list for them.
    for (const char* variable : {"Variable", "Constant", "PlainType", "Resourcestring"}) {
        const IntfPtr<IQ4X_Object> object = type("Delphi", variable)->CreateInstance();
        list(unit, "Variables")->Add(object.get());
    }
    list(unit, "Routines")->Add(type("Delphi", "Routine")->CreateInstance().get());
    list(unit, "Interfaces")->Add(type("Delphi", "Interface")->CreateInstance().get());
    // The 17 are the code, the unit and the class (3), three members (3), a Doc for the unit, the
    // class and each member (5), four entries in Variables (4), one routine and one interface (2).
    // A new object above changes this sum.
    EXPECT_EQ(models->GetUniversePopulation(), before + 17);
    code->Delete();
    // The variables unit and cls still hold their objects here, so the count falls through
    // deletion and not through released references.
    EXPECT_EQ(models->GetUniversePopulation(), before);
}

}  // namespace
}  // namespace vessaro
