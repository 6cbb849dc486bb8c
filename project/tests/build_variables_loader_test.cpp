/*
 * Loads small packages that each hold one BuildVariables file and checks what the loader leaves in
 * the component registry. LoadVariables writes the package, loads it and turns a refusal into its
 * text; Info then looks a variable up in the registry and hands out its declaration. The path of
 * the last written file stays in a member, from which Problem builds the expected message. A test
 * therefore has to call LoadVariables before it can use Info or Problem.
 */
#include "project/build_variables_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "project/build_variable_info.h"
#include "project/tests/build_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

class BuildVariablesLoader : public BuildFixture {
protected:
    // Loads a package with one build-variables file of these Variable elements;
    // the message of the failure, or "(no exception)".
    std::string LoadVariables(const std::string& variables, const std::string& package = "Vars") {
        // Set before the load, because a refusal names this path. For the default package the path
        // ends in /Vars.BuildVariables.
        file = MakePackage(package, {{package + ".BuildVariables", VariablesFile(variables)}}) + "/" + package +
               ".BuildVariables";
        return MessageOf([&] { LoadPackage(scratch.File(package + ".Q4X")); });
    }
    // Null when the registry has no component of that name, so a test that cannot be sure of the
    // variable asserts the pointer before using it.
    IntfPtr<IQ4RBuildVariableInfo> Info(const std::string& name) {
        const IntfPtr<IQ4XComponent> variable = Registry().FindComponent("BuildProcess/Variables", name);
        return variable ? Supports<IQ4RBuildVariableInfo>(variable->GetInfo().get()) : nullptr;
    }
    // Uses the file of the latest LoadVariables call, so a message has to be compared before
    // another package is loaded.
    std::string Problem(const std::string& text) {
        return "Problem during processing of file: " + file + "\r\n\r\n" + text;
    }

    std::string file;
};

TEST_F(BuildVariablesLoader, IsRegisteredUnderItsKindWithPriorityAndDescription) {
    EXPECT_TRUE(Supports<TqsQ4XResourceLoader_BuildVariables>(
        RegisteredLoader("buildvariables", 101, "Handles loading of .BuildVariables").get()));
}

TEST_F(BuildVariablesLoader, TypesAreReadInAnyCaseButNotTrimmed) {
    struct Case {
        const char* type;  // nullptr: no attribute
        int valueType;     // -1: refused with the text
        const char* shown;
    };
    // A refused type is shown in upper case with its blanks kept: " Integer" comes back as "
    // INTEGER". An absent attribute is refused like an unknown type, with nothing between the
    // colon's blank and the next one.
    const Case cases[] = {{"Object", 0, ""},    {"INTERFACE", 1, ""},        {"Integer", 2, ""},
                          {"boolean", 3, ""},   {"String", 4, ""},           {" Integer", -1, " INTEGER"},
                          {"Integer ", -1, "INTEGER "}, {"Float", -1, "FLOAT"}, {nullptr, -1, ""}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "(absent)");
        // Names V1 to V9 serve as variable and package alike. The registry lives on through the
        // loop, so a shared name could let an earlier success hide a declaration left behind by a
        // refused one.
        const std::string name = "V" + std::to_string(++n);
        const std::string message =
            LoadVariables("<Variable Name=\"" + name + "\"" +
                              (c.type ? std::string(" Type=\"") + c.type + "\"" : std::string()) + "/>",
                          name);
        if (c.valueType < 0) {
            EXPECT_EQ(message, Problem(std::string("Unknown valueType: ") + c.shown +
                                       " in buildvariables resource type.\r\n\r\n(For the variable named: " + name +
                                       ")"));
            // Nothing is left of a refused declaration.
            EXPECT_FALSE(Registry().FindComponent("BuildProcess/Variables", name));
        } else {
            EXPECT_EQ(message, "(no exception)");
            // An assertion, since the next line dereferences the result.
            ASSERT_TRUE(Info(name));
            EXPECT_EQ(Info(name)->GetValueType(), c.valueType);
        }
    }
}

TEST_F(BuildVariablesLoader, ScopesAreTrimmedAndAnEmptyOrMissingScopeIsPerOutput) {
    struct Case {
        const char* scope;  // nullptr: no attribute
        int expected;       // -1: refused
    };
    // Unlike types, scopes lose their outer blanks: " Global " is global, and "  " becomes empty
    // and so means per output, just as a missing attribute does.
    const Case cases[] = {{"global", 0}, {" Global ", 0}, {"GLOBAL", 0}, {"Output", 1},
                          {"", 1},       {"  ", 1},       {nullptr, 1},  {"Build", -1}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope ? c.scope : "(absent)");
        const std::string name = "S" + std::to_string(++n);
        const std::string message = LoadVariables(
            "<Variable Name=\"" + name + "\" Type=\"String\"" +
                (c.scope ? std::string(" Scope=\"") + c.scope + "\"" : std::string()) + "/>",
            name);
        if (c.expected < 0) {
            EXPECT_EQ(message, Problem("Unknown variable scope: BUILD in buildvariables resource type.\r\n\r\n"
                                       "(For the variable named: " + name + ")"));
        } else {
            // Stops the test when the load failed, as Info could then be null in the next line.
            ASSERT_EQ(message, "(no exception)");
            EXPECT_EQ(Info(name)->GetScope(), c.expected);
        }
    }
}

// For the flags, "yes", "TRUE" and "1" count as true, "No" and "0" as false. A word that is
// neither, such as "maybe", gives false and does not refuse the file, and so does a missing
// attribute.
TEST_F(BuildVariablesLoader, ComplexTypeGivesTheTypeNameAndTheTwoFlags) {
    ASSERT_EQ(LoadVariables(R"(
        <Variable Name="Plain" Type="Integer"/>
        <Variable Name="Structure" Type="Interface" Scope="Global" Image="Tree">
          <Doc><Title>Unit structure</Title></Doc>
          <ComplexType Name="IQ4RUnitStructure" HasFactory="yes" Release="TRUE"/>
        </Variable>
        <Variable Name="Numbered" Type="Object"><ComplexType Name="TStringList" HasFactory="1" Release="0"/></Variable>
        <Variable Name="Unsure" Type="Object"><ComplexType HasFactory="maybe" Release="No"/></Variable>
        <Variable Name="Bare" Type="Object"><ComplexType/></Variable>)"),
              "(no exception)");
    struct Case {
        const char* name;
        const char* complexType;
        bool hasFactory;
        bool release;
    };
    const Case cases[] = {{"Plain", "", false, false},
                          {"Structure", "IQ4RUnitStructure", true, true},
                          {"Numbered", "TStringList", true, false},
                          {"Unsure", "", false, false},
                          {"Bare", "", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IntfPtr<IQ4RBuildVariableInfo> info = Info(c.name);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->GetComplexTypeName(), c.complexType);
        EXPECT_EQ(info->GetHasFactory(), c.hasFactory);
        EXPECT_EQ(info->GetRelease(), c.release);
    }
    // Title and image belong to the component itself and not to the variable's info, hence the
    // separate lookup.
    const IntfPtr<IQ4XComponent> structure = Registry().FindComponent("BuildProcess/Variables", "Structure");
    EXPECT_EQ(structure->GetCaption(), "Unit structure");
    EXPECT_EQ(structure->GetImage(), "Tree");
}

TEST_F(BuildVariablesLoader, ALaterDeclarationReplacesTheEarlierOne) {
    // Holding the component across the second load makes the later pointer comparison meaningful.
    ASSERT_EQ(LoadVariables("<Variable Name=\"Count\" Type=\"Integer\" Scope=\"Global\"/>", "First"), "(no exception)");
    const IntfPtr<IQ4XComponent> component = Registry().FindComponent("BuildProcess/Variables", "Count");
    ASSERT_EQ(LoadVariables("<Variable Name=\"count\" Type=\"String\"/>", "Second"), "(no exception)");

    // The component stays the same object although the second name is spelled "count"; what
    // changes is its declaration. The scope goes from global to per output because the second
    // element has none, so nothing of the first declaration is merged in.
    EXPECT_EQ(Registry().FindComponent("BuildProcess/Variables", "Count"), component);
    EXPECT_EQ(Info("Count")->GetValueType(), kBuildVariableString);
    EXPECT_EQ(Info("Count")->GetScope(), kBuildVariablePerOutput);
}

}  // namespace
