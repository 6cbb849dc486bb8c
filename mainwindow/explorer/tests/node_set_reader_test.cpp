/*
 * Feeds node-set markup to the reader and checks the tree schemas, node classes and action bars
 * that it adds to the node system. Most tests pass the inside of a document element to the
 * fixture, which wraps it and reads it into a fresh system, and then look the classes up by tree
 * name. Two tests also count calls of the after-load hook, and the last one loads from a file name
 * instead of text.
 */
#include "mainwindow/explorer/node_set_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actions/action_bars.h"
#include "foundation/documents/document_tree.h"
#include "framework/actions/actions.h"
#include "mainwindow/explorer/tests/explorer_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

using NodeSetReader = ExplorerFixture;

// Keeps the order of the list, so comparing the result checks the order as well as the members.
std::vector<std::string> IDsOf(IqsInfoNodeClasses& classes) {
    std::vector<std::string> ids;
    for (int i = 0; i < classes.GetCount(); ++i) ids.push_back(classes.GetItem(i)->GetID());
    return ids;
}

// Shared by the tests in this file, so each test that counts sets it to zero first. The hook
// itself needs no undoing, since the fixture restores the saved one on tear-down.
int hookCalls = 0;
void CountHookCall(IqsInfoNodeSystem&) { ++hookCalls; }

// A star gives -1, and blanks around it do not matter. Empty or unreadable text gives 1, but a
// written "0" stays 0 and is not replaced by that default.
TEST(NodeSetCardinality, BlanksAreTrimmedStarIsDynamicAndJunkIsOne) {
    const struct {
        const char* text;
        int cardinality;
    } cases[] = {{"", 1}, {"*", -1}, {" 1 ", 1}, {"junk", 1}, {"0", 0}, {" * ", -1}, {"3", 3}};
    // The quotes in the failure message make blanks in the input visible.
    for (const auto& c : cases) EXPECT_EQ(ReadNodeSetCardinality(c.text), c.cardinality) << '"' << c.text << '"';
}

TEST_F(NodeSetReader, ReadsClassesWithTheirAttributesAndChildrenInDocumentOrder) {
    ReadNodeSet(R"(<Tree Name=" ProjectContents "><Nodes>
        <Node ID="outputs" Text="Outputs" DefaultAction="A1">
          <Nodes><Node ID="Output" Cardinality="*" Type="dynamic"/><Node ID="Other" Type="STATIC"/></Nodes>
        </Node>
        <Node ID="Project" Header="Project settings" Cardinality="junk"/>
      </Nodes></Tree>)");
    // The markup has blanks around the tree's name, and it is found here without them.
    const IntfPtr<IqsInfoNodeClasses> top = TopClasses("ProjectContents");
    ASSERT_TRUE(top);
    ASSERT_EQ(IDsOf(*top), (std::vector<std::string>{"outputs", "Project"}));
    const IntfPtr<IqsWriteableInfoNodeClass> outputs = top->GetItem(0);
    // No Header attribute was given, so the class's text serves as its header.
    EXPECT_EQ(outputs->GetHeader(), "Outputs");
    EXPECT_EQ(outputs->GetDefaultAction(), "A1");
    // An absent Cardinality counts as 1, the same as the "junk" given for the second class below.
    EXPECT_EQ(outputs->GetCardinality(), 1);
    EXPECT_EQ(IDsOf(*outputs->GetChildClasses()), (std::vector<std::string>{"Output", "Other"}));
    const IntfPtr<IqsWriteableInfoNodeClass> output = outputs->GetChildClasses()->GetItem(0);
    EXPECT_TRUE(output->GetDynamic());
    EXPECT_EQ(output->GetCardinality(), -1);
    EXPECT_FALSE(outputs->GetChildClasses()->GetItem(1)->GetDynamic());
    EXPECT_EQ(top->GetItem(1)->GetHeader(), "Project settings");
    EXPECT_EQ(top->GetItem(1)->GetCardinality(), 1);
    // Every class is in the system's list too, found ignoring case.
    EXPECT_EQ(system->GetNodeClasses()->Find("OUTPUT"), output);
    // The four are outputs, Output, Other and Project: nested classes are listed beside the
    // top-level ones.
    EXPECT_EQ(system->GetNodeClasses()->GetCount(), 4);
}

// The elements here are called Outputs, Output and Node, and each becomes a class identified by
// its ID. The Toolbar inside the first is still read as that class's bar and not as a child class.
TEST_F(NodeSetReader, ANodeClassElementMayHaveAnyName) {
    ReadNodeSet(R"(<Tree Name="ProjectContents"><Nodes>
        <Outputs ID="outputs" Text="Outputs" Cardinality="2">
          <Nodes><Output ID="Output" Type="Dynamic"/><Node ID="Other"/></Nodes>
          <Toolbar><Separator/></Toolbar>
        </Outputs>
      </Nodes></Tree>)");
    const IntfPtr<IqsInfoNodeClasses> top = TopClasses("ProjectContents");
    ASSERT_TRUE(top);
    ASSERT_EQ(IDsOf(*top), (std::vector<std::string>{"outputs"}));
    const IntfPtr<IqsWriteableInfoNodeClass> outputs = top->GetItem(0);
    EXPECT_EQ(outputs->GetText(), "Outputs");
    EXPECT_EQ(outputs->GetCardinality(), 2);
    EXPECT_EQ(IDsOf(*outputs->GetChildClasses()), (std::vector<std::string>{"Output", "Other"}));
    EXPECT_TRUE(outputs->GetChildClasses()->GetItem(0)->GetDynamic());
    const IntfPtr<IqsActionbar> toolbar = outputs->GetRuntimeInfo()->GetToolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->GetCount(), 1);
}

TEST_F(NodeSetReader, ASecondTreeOfTheSameNameAppendsItsClassesAndTheHookRunsAfterEachNodeSet) {
    hookCalls = 0;
    AfterNodeSetLoadHook() = CountHookCall;
    ReadNodeSet(R"(<Tree Name="ProjectContents"><Nodes><Node ID="a"/><Node ID="b"/></Nodes></Tree>)");
    // The first tree differs from the earlier one only in case and is merged into it. The second
    // has a blank name and is skipped together with its classes. The third has no nodes but still
    // gets a schema, with an empty list of top-level classes.
    ReadNodeSet(R"(<Tree Name="projectcontents"><Nodes><Node ID="c"/></Nodes></Tree>
                   <Tree Name="  "><Nodes><Node ID="skipped"/></Nodes></Tree>
                   <Tree Name="GlobalConfig"/>)");
    EXPECT_EQ(IDsOf(*TopClasses("ProjectContents")), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(system->GetTreeSchemas()->GetCount(), 2);
    EXPECT_EQ(TopClasses("GlobalConfig")->GetCount(), 0);
    EXPECT_FALSE(system->GetNodeClasses()->Find("skipped"));
    // One call for each of the two node sets read, although the second holds three trees.
    EXPECT_EQ(hookCalls, 2);
}

TEST_F(NodeSetReader, WithoutDocumentElementNothingIsAddedAndTheHookIsNotCalled) {
    hookCalls = 0;
    AfterNodeSetLoadHook() = CountHookCall;
    IntfPtr<TqsNodeSetReader> reader(new TqsNodeSetReader);
    // The document is made directly because ReadNodeSet puts a document element around whatever it
    // is given and so cannot produce this case.
    const IntfPtr<IqsQ4RMLDocument> empty(new TSGML_Document(GetNodeSetSchema()));
    reader->ReadDocument(*system, empty.get());
    EXPECT_EQ(system->GetNodeClasses()->GetCount(), 0);
    EXPECT_EQ(system->GetTreeSchemas()->GetCount(), 0);
    EXPECT_EQ(hookCalls, 0);
}

// A reference without an ID is dropped, while one whose ID is unknown stays in the bar. The
// toolbar therefore ends with one item of its two, and the popup menu keeps its only one.
TEST_F(NodeSetReader, AToolbarOfAnActionRefWithoutIDAndASeparatorHoldsOneSeparator) {
    ReadNodeSet(R"(<Tree Name="T"><Nodes><Node ID="x">
        <Toolbar><ActionRef/><Separator/></Toolbar>
        <PopupMenu><ActionRef ID="{00000000-0000-0000-0000-000000000001}"/></PopupMenu>
      </Node></Nodes></Tree>)");
    const IntfPtr<IqsInfoNodeClassRuntimeInfo> info = TopClasses("T")->GetItem(0)->GetRuntimeInfo();
    const IntfPtr<IqsActionbar> toolbar = info->GetToolbar();
    ASSERT_TRUE(toolbar);
    ASSERT_EQ(toolbar->GetCount(), 1);
    // Kind 1 is the separator, so the item that went missing is the action reference.
    EXPECT_EQ(toolbar->GetItem(0)->GetKind(), 1);
    // An ID that names no action gives an item without action.
    const IntfPtr<IqsActionbar> popup = info->GetPopupMenu();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetCount(), 1);
    const IntfPtr<IqsActionbarActionItem> item = Supports<IqsActionbarActionItem>(popup->GetItem(0).get());
    // The item must support the action interface even though the action it returns is null.
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->GetAction());
}

// The file is never created in the scratch directory. The exception is caught by hand because its
// message is examined: it must contain the file's name.
TEST_F(NodeSetReader, AFileThatGivesNoDocumentIsNamed) {
    try {
        system->LoadNodeSetFile(scratch.File("missing.NodeSet"));
        // Reached only if loading did not throw; FAIL records the failure and returns from the
        // test.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("missing.NodeSet"), std::string::npos) << e.Message();
    }
}

}  // namespace
