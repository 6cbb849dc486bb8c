/*
 * Checks how global properties are tied to the registry store: where a value lands, when it is
 * read, when it is written and which sets are kept away from it. Tests either seed the store
 * directly and then read through a property, or set a property and then look at the store with
 * Stored. Seeding comes before the first read, because a property reads its stored value once and
 * then keeps its own copy. SplitRegistryNode, at the end, is tested alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/base/int_conversion.h"
#include "framework/properties/property_definitions.h"
#include "framework/properties/typed_properties.h"
#include "property_fixture.h"

using namespace vessaro;

namespace {

class PropertySystem : public testing_support::PropertySystemFixture {};

TEST_F(PropertySystem, ARegistryNodeNamesAValueBelowTheBaseKey) {
    const IntfPtr<IQ4XTypedProperty> nested = AddGlobal("HelpCompiler", "Paths\\HelpCompiler");
    const IntfPtr<IQ4XTypedProperty> deeper = AddGlobal("Viewer", "Paths\\Tools\\Viewer");
    const IntfPtr<IQ4XTypedProperty> flat = AddGlobal("Company", "Company");
    EXPECT_TRUE(nested->SetValue("/opt/hc"));
    EXPECT_TRUE(deeper->SetValue("xdg-open"));
    EXPECT_TRUE(flat->SetValue("Acme"));
    EXPECT_EQ(Stored("Paths", "HelpCompiler")->text, "/opt/hc");
    EXPECT_EQ(Stored("Paths\\Tools", "Viewer")->text, "xdg-open");
    EXPECT_EQ(Stored("", "Company")->text, "Acme");
}

TEST_F(PropertySystem, ReadingCreatesNoKeyAndNoFile) {
    const IntfPtr<IQ4XTypedProperty> property = AddGlobal("HelpCompiler", "Paths\\HelpCompiler", "hcrtf");
    EXPECT_EQ(property->GetValue(), "hcrtf");
    // Starts as old to show that a failed ReadValue empties its output instead of leaving it
    // alone.
    std::string value = "old";
    const IntfPtr<IQ4XPropertyValueStore> store = Supports<IQ4XPropertyValueStore>(&System());
    EXPECT_FALSE(store->ReadValue(Key("Paths"), "HelpCompiler", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
}

TEST_F(PropertySystem, AnAbsentOrEmptyStoredValueReadsAsTheDefault) {
    TqsRegistryStore().WriteString(Key("Paths"), "Empty", "");
    TqsRegistryStore().WriteString(Key("Paths"), "Set", "mine");
    EXPECT_EQ(AddGlobal("Absent", "Paths\\Absent", "default")->GetValue(), "default");
    EXPECT_EQ(AddGlobal("Empty", "Paths\\Empty", "default")->GetValue(), "default");
    EXPECT_EQ(AddGlobal("Set", "Paths\\Set", "default")->GetValue(), "mine");
}

TEST_F(PropertySystem, AnIntegerValueStaysAnInteger) {
    TqsRegistryStore().WriteInteger(Key("Paths"), "Level", 5);
    const IntfPtr<IQ4XTypedProperty> property = AddGlobal("Level", "Paths\\Level");
    EXPECT_EQ(property->GetValue(), "5");

    // The stored kind decides how the text is written: "7" goes back as the number 7, so text that
    // is no number cannot be stored here.
    EXPECT_TRUE(property->SetValue("7"));
    EXPECT_EQ(Stored("Paths", "Level")->kind, TqsRegistryValueKind::Integer);
    EXPECT_EQ(Stored("Paths", "Level")->number, 7);

    const int countBefore = property->GetChangeCount();
    try {
        property->SetValue("seven");
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'seven' is not a valid integer value");
    }
    EXPECT_EQ(property->GetValue(), "7");
    // The rejected text raises the count by one while the value and the store stay at 7, so a
    // higher count does not prove a new value.
    EXPECT_EQ(property->GetChangeCount(), countBefore + 1);
    EXPECT_EQ(Stored("Paths", "Level")->number, 7);
}

TEST_F(PropertySystem, SettingTheCurrentValueChangesNothing) {
    TqsRegistryStore().WriteString(Key("Paths"), "Output", "/out");
    const IntfPtr<IQ4XTypedProperty> property = AddGlobal("Output", "Paths\\Output");
    EXPECT_EQ(property->GetChangeCount(), 1);
    // false reports that nothing changed: the new text is compared with the stored one, though the
    // test has not called GetValue yet.
    EXPECT_FALSE(property->SetValue("/out"));
    EXPECT_EQ(property->GetChangeCount(), 1);

    // Someone else changes the store; an unchanged write does not overwrite it.
    TqsRegistryStore().WriteString(Key("Paths"), "Output", "/theirs");
    // The comparison uses the copy /out that the property holds, not /theirs, so nothing is
    // written.
    EXPECT_FALSE(property->SetValue("/out"));
    EXPECT_EQ(Stored("Paths", "Output")->text, "/theirs");
    EXPECT_EQ(property->GetValue(), "/out");
}

TEST_F(PropertySystem, AnEmptyValueIsStoredAndStandsForTheDefault) {
    const IntfPtr<IQ4XTypedProperty> property = AddGlobal("Output", "Paths\\Output", "/default");
    EXPECT_TRUE(property->SetValue("/mine"));
    EXPECT_EQ(property->GetValue(), "/mine");
    // Empty is written as a value, not by deleting the entry, and GetValue then falls back to
    // /default.
    EXPECT_TRUE(property->SetValue(""));
    ASSERT_TRUE(Stored("Paths", "Output").has_value());
    EXPECT_EQ(Stored("Paths", "Output")->text, "");
    EXPECT_EQ(property->GetValue(), "/default");
}

TEST_F(PropertySystem, ClearingAValueNeverReadClearsTheStoredOne) {
    TqsRegistryStore().WriteString(Key("Paths"), "Output", "/old");
    // The property has not been read yet, so SetValue must fetch /old before comparing. Comparing
    // with an unread, empty value would find no change and leave /old stored.
    EXPECT_TRUE(AddGlobal("Output", "Paths\\Output", "/default")->SetValue(""));
    EXPECT_EQ(Stored("Paths", "Output")->text, "");

    // ResetValues has to meet the same condition, on a property whose value has not been read.
    TqsRegistryStore().WriteString(Key("Paths"), "Other", "/old");
    AddGlobal("Other", "Paths\\Other");
    System().GetGlobalProperties()->ResetValues(false);
    EXPECT_EQ(Stored("Paths", "Other")->text, "");
}

TEST_F(PropertySystem, AValueIsReadOnceInThePropertysLife) {
    TqsRegistryStore().WriteString(Key("Paths"), "Output", "/first");
    const IntfPtr<IQ4XTypedProperty> property = AddGlobal("Output", "Paths\\Output");
    EXPECT_EQ(property->GetValue(), "/first");
    TqsRegistryStore().WriteString(Key("Paths"), "Output", "/second");
    EXPECT_EQ(property->GetValue(), "/first");
}

TEST_F(PropertySystem, PropertiesOutsideTheGlobalSetNeverTouchTheRegistry) {
    TqsRegistryStore().WriteString(Key("Paths"), "Output", "/user");
    // Both lists of definitions are tried, because a set made from the global definitions is still
    // not the global set itself and must stay off the store, despite its registry node.
    for (const IntfPtr<IQ4XPropertyClasses>& classes :
         {System().GetGlobalPropertyClasses(), System().GetProjectPropertyClasses()}) {
        classes->Clear();
        const IntfPtr<IQ4XPropertyClass> definition = classes->Add();
        definition->SetName("Output");
        definition->SetRegistryNode("Paths\\Output");
        const IntfPtr<IQ4XTypedProperties> fromProject = classes->CreateTypedProperties(nullptr);
        const IntfPtr<IQ4XTypedProperty> property = fromProject->GetItem(0);
        EXPECT_FALSE(property->IsPersistent());
        EXPECT_EQ(property->GetValue(), "");
        EXPECT_TRUE(fromProject->SetValueByName("output", "/project", false));
        EXPECT_NO_THROW(CheckPropertiesReadableFromProjectFile(fromProject.get()));
        EXPECT_EQ(Stored("Paths", "Output")->text, "/user");
    }
}

TEST_F(PropertySystem, ProjectFilesCannotFeedTheGlobalSet) {
    AddGlobal("Output", "Paths\\Output");
    const IntfPtr<IQ4XTypedProperties> global = System().GetGlobalProperties();
    // A set holding global properties, as a selection of the global set does.
    const IntfPtr<IQ4XTypedProperties> holdingGlobal(new TqsTypedProperties);
    // The same property object is now in two sets, so the check has to look at the properties and
    // not at which set it was given.
    holdingGlobal->Add(global->GetItem(0));
    for (const IntfPtr<IQ4XTypedProperties>& set : {global, holdingGlobal}) {
        try {
            CheckPropertiesReadableFromProjectFile(set.get());
            ADD_FAILURE() << "a set with global settings was accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Values read from a project file cannot change global settings.");
        }
    }
    EXPECT_TRUE(global->GetItem(0)->IsPersistent());
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
}

TEST_F(PropertySystem, ADefinitionWithoutRegistryPlaceIsNotStored) {
    const IntfPtr<IQ4XTypedProperty> property = AddGlobal("Session", "", "none");
    EXPECT_FALSE(property->IsPersistent());
    // Without a node the value lives in the property alone: x is read back, yet no store file
    // appears.
    EXPECT_TRUE(property->SetValue("x"));
    EXPECT_EQ(property->GetValue(), "x");
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
}

TEST(SplitRegistryNode, SplitsAtTheLastBackslash) {
    // The last backslash parts key from value name: A\B\C gives the key \Base\A\B and the value
    // name C. With no backslash, or with just a leading one, the key is the base itself, with no
    // separator left at its end.
    const struct {
        const char* node;
        const char* key;
        const char* valueName;
    } cases[] = {
        {"Paths\\Compiler", "\\Base\\Paths", "Compiler"},
        {"A\\B\\C", "\\Base\\A\\B", "C"},
        {"Compiler", "\\Base", "Compiler"},
        {"\\Compiler", "\\Base", "Compiler"},
    };
    for (const auto& c : cases) {
        std::string key, valueName;
        SplitRegistryNode(c.node, "\\Base", key, valueName);
        EXPECT_EQ(key, c.key) << c.node;
        EXPECT_EQ(valueName, c.valueName) << c.node;
    }
}

}  // namespace
