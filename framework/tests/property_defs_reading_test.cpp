/*
 * Checks what reading a .PropertyDefs document leaves in the property system and the component
 * registry. The fixture's Read loads a data file with the test schema and passes its root element
 * to the reader. The tests then look at the three lists of definitions, the global values, the
 * documentation built for enumerations and the components that definitions apply to. The last test
 * makes reading fail and uses the same reader again.
 */
#include "framework/properties/property_defs_reading.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/markup/document_loading.h"
#include "framework/properties/typed_properties.h"
#include "framework/tests/property_defs_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// The heading row that starts each table of values. Descriptions are compared as exact text, so
// the case and order of the attributes count.
const char* const kTableHead =
    "<table border=\"0\" BGColor=\"#000000\"><tr><td><b><Font Color=\"#FFFFFF\">Value</Font></b></td>"
    "<td><b><Font Color=\"#FFFFFF\">Meaning</Font></b></td></tr>";

class PropertyDefsReading : public PropertyDefsFixture {
protected:
    // A failed assertion here leaves only Read, and the calling test goes on. The document is held
    // in a local because the root element is a plain pointer into it.
    void Read(const std::string& file) {
        const IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromFile(PropertyDefsData(file), PropertyDefsSchema());
        const TSGML_element* root = document->GetRootElement();
        ASSERT_TRUE(root && root->IsNamed("QSPropertyDefs"));
        reader_.ReadPropertyDefs(*root);
    }
    IntfPtr<IQ4XPropertyClass> Global(const std::string& name) {
        return System().GetGlobalPropertyClasses()->FindByName(name);
    }

    // One reader serves the whole test, so state left over from one Read could show up in the
    // next.
    PropertyDefsReader reader_;
};

// A definition without a type and one with an unknown type are both kept, each with a warning.
// HelpCompiler and helpcompiler differ only in case, and both stay in the list of definitions.
TEST_F(PropertyDefsReading, ReadsGlobalThenProjectThenComponentDefinitions) {
    Read("settings.PropertyDefs");
    EXPECT_EQ(Names(*System().GetGlobalPropertyClasses()),
              (std::vector<std::string>{"Output_Dir_", "HelpCompiler", "Untyped", "Style", "helpcompiler"}));
    EXPECT_EQ(Names(*System().GetProjectPropertyClasses()), (std::vector<std::string>{"Compiler", "Title"}));
    EXPECT_EQ(Names(*System().GetComponentPropertyClasses()), (std::vector<std::string>{"Server", "Port"}));
    // The project definition comes first in the file; its warning comes second.
    EXPECT_EQ(logger_.warnings, (std::vector<std::string>{"Missing property type on property: Untyped",
                                                          "Unknown property type: NoSuchType on property: Compiler"}));
}

TEST_F(PropertyDefsReading, FillsTheCommonPartOfADefinition) {
    Read("settings.PropertyDefs");
    const IntfPtr<IQ4XPropertyClass> output = Global("Output_Dir_");
    EXPECT_EQ(output->GetTitle(), "Output Dir.");
    EXPECT_EQ(output->GetNode(), "Paths");
    EXPECT_EQ(output->GetRegistryNode(), "Paths\\OutputDir");
    EXPECT_EQ(output->GetDefaultValue(), "C:\\Help");
    ASSERT_TRUE(output->GetTypeInfo());
    EXPECT_EQ(output->GetTypeInfo()->GetPropertyType()->GetName(), "Directory");
    // The markup inside the summary survives as text.
    EXPECT_EQ(output->GetSummary(), "Where help files <b>go</b>");
    EXPECT_EQ(output->GetDocumentation()->GetDescription(), "Relative to the project.");

    const IntfPtr<IQ4XPropertyClass> compiler = Global("HelpCompiler");
    EXPECT_EQ(compiler->GetTitle(), "HelpCompiler");
    // The file filter is read through the concrete class. A type info of another class gives null
    // here, which the assertion catches before it is used.
    const auto* filename = dynamic_cast<TqsPropertyTypeInfo_Filename*>(compiler->GetTypeInfo().get());
    ASSERT_TRUE(filename);
    EXPECT_EQ(filename->GetFileFilter(), "Programs|*.exe;*.com|All|*.*");
    EXPECT_EQ(compiler->GetDocumentation()->GetDescription(), "");

    // Without a usable type the type info stays null, but the rest of the definition is filled in,
    // as the node "Build" of Compiler shows.
    EXPECT_FALSE(Global("Untyped")->GetTypeInfo());
    const IntfPtr<IQ4XPropertyClass> project = System().GetProjectPropertyClasses()->FindByName("Compiler");
    EXPECT_FALSE(project->GetTypeInfo());
    EXPECT_EQ(project->GetNode(), "Build");
}

// Five global definitions lead to four values. The "style" set beforehand serves for the
// definition Style, as names are matched without regard to case, and helpcompiler finds the value
// already made for HelpCompiler.
TEST_F(PropertyDefsReading, MakesOneGlobalValuePerNameAndKeepsExistingOnes) {
    const IntfPtr<IQ4XTypedProperties> globals = System().GetGlobalProperties();
    globals->SetValueByName("style", "dark", true);
    const IntfPtr<IQ4XTypedProperty> style = globals->GetItem(0);
    Read("settings.PropertyDefs");

    std::vector<std::string> names;
    for (int i = 0; i < globals->GetCount(); ++i) names.push_back(globals->GetItem(i)->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"style", "Output_Dir_", "HelpCompiler", "Untyped"}));
    // The very same object must still be there, not a new one with an equal value.
    EXPECT_EQ(globals->GetItem(0), style);
    EXPECT_EQ(style->GetValue(), "dark");
    // The value belongs to the first of the two definitions that share the name.
    EXPECT_EQ(globals->FindByName("HelpCompiler")->GetPropertyClass(), Global("HelpCompiler"));
    // A newly made value starts with the default of its definition.
    EXPECT_EQ(globals->FindByName("Output_Dir_")->GetValue(), "C:\\Help");
}

TEST_F(PropertyDefsReading, EnumerationsGetATableOfTheirValues) {
    Read("settings.PropertyDefs");
    const IntfPtr<IQ4XPropertyClass> style = Global("Style");
    // The table follows the definition's own description after a <p>. Row colours alternate from
    // #EEEEEE, so the third row has the colour of the first. The meaning of "framed" joins two
    // texts with a <p>, while Plain merely repeats its title.
    EXPECT_EQ(style->GetDocumentation()->GetDescription(),
              std::string("Applies to HTML.<p>") + kTableHead +
                  "<tr BGColor=\"#EEEEEE\"><td>Plain</td><td>Plain</td></tr>"
                  "<tr BGColor=\"#CCCCCC\"><td>framed</td><td>With a <i>frame</i><p>Needs frames.</td></tr>"
                  "<tr BGColor=\"#EEEEEE\"><td>Dark</td><td>Light text on dark.</td></tr></table>");
    auto* items = dynamic_cast<IQ4XEnumerationPropertyTypeInfo*>(style->GetTypeInfo().get());
    ASSERT_TRUE(items);
    EXPECT_EQ(items->TitleToValue("plain"), "plain");
    // The table shows titles, while the stored value can differ from them: the title "Dark" stands
    // for "dark".
    EXPECT_EQ(items->TitleToValue("Dark"), "dark");

    const IntfPtr<IQ4XPropertyClass> title = System().GetProjectPropertyClasses()->FindByName("Title");
    // With no description of its own, the definition gets the table alone, without a leading <p>.
    EXPECT_EQ(title->GetDocumentation()->GetDescription(),
              std::string(kTableHead) + "<tr BGColor=\"#EEEEEE\"><td>x</td><td>x</td></tr></table>");
}

TEST_F(PropertyDefsReading, ComponentDefinitionsApplyToTheirCategorysComponents) {
    Read("settings.PropertyDefs");
    const IntfPtr<IQ4XComponentCategory> category = TheComponentRegistry()->FindCategory("Drivers/Database");
    // The category exists only if reading has created it, since the fixture does not register it.
    ASSERT_TRUE(category);
    // A blank DefaultAppliesTo token names a component with the empty name;
    // a blank AppliesTo token is skipped.
    EXPECT_EQ(Names(*category->GetComponents()), (std::vector<std::string>{"Paradox", "", "Interbase", "Oracle"}));

    const IntfPtr<IQ4XPropertyClasses> classes = System().GetComponentPropertyClasses();
    const IntfPtr<IQ4XComponents> server = classes->FindByName("Server")->GetComponents();
    const IntfPtr<IQ4XComponents> port = classes->FindByName("Port")->GetComponents();
    EXPECT_EQ(Names(*server), (std::vector<std::string>{"Paradox", "", "Interbase"}));
    EXPECT_EQ(Names(*port), (std::vector<std::string>{"Interbase", "Oracle"}));
    // Both definitions name Interbase, yet the category holds it once. Each definition's list
    // refers to that one component.
    EXPECT_EQ(server->GetItem(2), category->FindComponent("Interbase"));
    EXPECT_EQ(port->GetItem(0), category->FindComponent("Interbase"));
    EXPECT_EQ(classes->FindByName("Server")->GetDefaultValue(), "localhost & backup");
}

// Reading is not undone as a whole when it fails: the global definitions stay, and no component
// definition has been added.
TEST_F(PropertyDefsReading, AComponentGroupWithoutCategoryIsRefusedAndLeavesNoState) {
    try {
        Read("missing-category.PropertyDefs");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Missing Category value in <ComponentProperties> element in .PropertyDefs file");
    }
    // Global definitions are read first and stay.
    EXPECT_TRUE(Global("Kept"));
    EXPECT_EQ(System().GetComponentPropertyClasses()->GetCount(), 0);
    // The reader that has just thrown is used again. Server must get exactly its own three
    // components, with nothing carried over from the refused group.
    Read("settings.PropertyDefs");
    EXPECT_EQ(Names(*System().GetComponentPropertyClasses()->FindByName("Server")->GetComponents()),
              (std::vector<std::string>{"Paradox", "", "Interbase"}));
}

}  // namespace
