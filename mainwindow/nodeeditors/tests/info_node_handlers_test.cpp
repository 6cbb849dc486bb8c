/*
 * Checks how the registered handlers turn a project's contents into tree nodes. The fixture makes
 * the node classes and the schema in code, attaches the handlers and builds the tree into a memory
 * control, whose printed listing the tests compare. Each test fills the project first and then
 * calls Build(), since the tree shows the project as it is at that moment. The last test works
 * without the fixture and checks the registration itself on a nearly empty set of classes. All of
 * them go through the global TheInfoNodeSystem(), so each sets it up and clears it again.
 */
#include "mainwindow/nodeeditors/info_node_handlers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "framework/actions/action_bars.h"
#include "framework/actions/info_node_system.h"
#include "mainwindow/explorer/info_node_tree_builder.h"
#include "mainwindow/explorer/memory_generic_tree.h"
#include "mainwindow/explorer/tree_listing.h"
#include "mainwindow/nodeeditors/info_node_handler_registration.h"
#include "project/output_format_info.h"
#include "project/outputs/output.h"
#include "project/outputs/outputs.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

using namespace vessaro;

namespace {

// An empty bar. The tests compare only which bar object a class holds, so its contents don't
// matter.
class TBar final : public TInterfacedObject, public virtual IqsActionbar {
public:
    IntfPtr<IqsActionbarItem> AddSeparator() override { return nullptr; }
    IntfPtr<IqsActionbarActionItem> AddActionItem() override { return nullptr; }
    int GetCount() override { return 0; }
    IntfPtr<IqsActionbarItem> GetItem(int) override { return nullptr; }
};

// A system with the project tree's classes made in code and the handlers
// attached; a project to show.
class ProjectHandlers : public ::testing::Test {
protected:
    // The classes with cardinality 1 appear once in any project; those with -1 leave the number of
    // their nodes to a handler.
    void SetUp() override {
        TheInfoNodeSystem() = nullptr;
        // The result of new is not stored because the constructor enters the object in
        // TheInfoNodeSystem(), from which the next line takes its reference. The global is cleared
        // beforehand so that no system of an earlier test remains.
        new TqsInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder>(new TqsInfoNodeTreeBuilder));
        system = TheInfoNodeSystem();
        schema = system->GetTreeSchemas()->AddNew("ProjectContents");
        const IntfPtr<IqsWriteableInfoNodeClass> dirs = Add(nullptr, "DelphiSourceDirectories", 1, "Sources");
        Add(Add(dirs.get(), "DelphiSourceDirectory", -1).get(), "DelphiSourceFile", -1);
        Add(Add(nullptr, "topicfiles", 1, "Topics").get(), "topicfile", -1);
        Add(Add(nullptr, "categoryfiles", 1, "Categories").get(), "categoryfile", -1);
        Add(Add(nullptr, "DatabaseDocs", 1, "Docs").get(), "DatabaseDoc", -1);
        Add(Add(nullptr, "ExtraWinHelpRTFFiles", 1, "RTF").get(), "ExtraWinHelpRTFFile", -1);
        output = Add(Add(nullptr, "outputs", 1, "Outputs").get(), "Output", -1, "Output");
        output->GetRuntimeInfo()->SetToolbar(outputToolbar);
        output->GetRuntimeInfo()->SetPopupMenu(outputPopup);
        // Registered with the system but placed under no parent in the schema, so nodes of this
        // class can appear only through the outputs' handler. It gets a toolbar and no popup menu,
        // which lets a test tell a kept bar from one taken over from "Output".
        winHelp = system->GetNodeClasses()->AddNew("outputengine.WinHelp");
        winHelp->SetDynamic(true);
        winHelp->GetRuntimeInfo()->SetToolbar(engineToolbar);
        // Comes last because the registration skips classes that do not exist yet; a class added
        // afterwards would have no handler.
        RegisterQ4RInfoNodeHandlers(*system);
    }
    // Empties and detaches the tree while the system and the project still exist. The outputs were
    // built with a reference to the project, so they are taken out before the project member is
    // destroyed.
    void TearDown() override {
        tree->Clear();
        tree->Detach();
        project->SetOutputs(nullptr);
        system = nullptr;
        TheInfoNodeSystem() = nullptr;
    }
    // Without a parent the class goes directly under the schema's root class. The returned class
    // can serve as the next parent, which is how SetUp nests two calls in one line.
    IntfPtr<IqsWriteableInfoNodeClass> Add(IqsWriteableInfoNodeClass* parent, const std::string& id, int cardinality,
                                           const std::string& text = "") {
        IntfPtr<IqsWriteableInfoNodeClass> nodeClass = system->GetNodeClasses()->AddNew(id);
        (parent ? parent : schema->GetRootClass().get())->GetChildClasses()->Add(nodeClass);
        nodeClass->SetCardinality(cardinality);
        nodeClass->SetText(text);
        return nodeClass;
    }
    // Makes the project's output list on the first call and adds to it on later ones. The engine's
    // name also serves as the name of its output format.
    void AddOutput(const std::string& name, const std::string& engine) {
        if (!project->GetOutputs()) project->SetOutputs(IntfPtr<IQ4ROutputs>(new TQ4ROutputs(*project)));
        const IntfPtr<IQ4ROutputEngineInfo> info(new TQ4ROutputEngineInfo(
            engine, "", true, IntfPtr<IQ4ROutputFormatInfo>(new TQ4ROutputFormatInfo(engine, 1)), ""));
        project->GetOutputs()->Add(IntfPtr<IQ4ROutput>(new TQ4ROutput(*project, name, engine, info)));
    }
    // The root's context must be the project before BuildTree runs, as the nodes below get their
    // data from there. In the listing each level is indented by two spaces, and the class id
    // stands in brackets.
    std::string Build() {
        tree->Attach(&control, schema);
        tree->GetRootNode()->GetInfoNode()->SetContext(IntfPtr<IInterface>(project.get()));
        system->GetTreeBuilder()->BuildTree(tree.get());
        std::ostringstream out;
        PrintMemoryTree(control, out);
        return out.str();
    }

    IntfPtr<IqsInfoNodeSystem> system;
    IntfPtr<IqsInfoNodeTreeSchema> schema;
    IntfPtr<IqsWriteableInfoNodeClass> output;
    IntfPtr<IqsWriteableInfoNodeClass> winHelp;
    IntfPtr<IqsActionbar> outputToolbar{new TBar}, outputPopup{new TBar}, engineToolbar{new TBar};
    IntfPtr<TVessaroProject> project{new TVessaroProject};
    // Declared before the tree that is attached to it, so it is destroyed after that tree.
    MemoryTreeControl control;
    IntfPtr<TqsGenericTree_Memory> tree{new TqsGenericTree_Memory};
};

// The classes with cardinality -1 give no line at all here, since their lists are empty.
TEST_F(ProjectHandlers, AnEmptyProjectShowsTheStaticNodesOnly) {
    EXPECT_EQ(Build(), "Sources [DelphiSourceDirectories] -1\nTopics [topicfiles] -1\nCategories [categoryfiles] -1\n"
                       "Docs [DatabaseDocs] -1\nRTF [ExtraWinHelpRTFFiles] -1\nOutputs [outputs] -1\n");
}

// Units and topics lose folder and extension, in either case of letters: "Unit2.PAS" gives "Unit2"
// and "Docs/Intro.topics" gives "Intro". An RTF file keeps its whole name, "Extra/More.rtf".
TEST_F(ProjectHandlers, DirectoriesShowTheirUnitsAndFileListsTheirFileNames) {
    auto& directories = dynamic_cast<TQ4RSourceDirectories&>(*project->GetDelphi()->GetSourceDirectories());
    const IntfPtr<TQ4RSourceDirectory> directory = directories.AddNew();
    directory->SetName("Main");
    directory->AddFile("Unit1.pas");
    directory->AddFile("Unit2.PAS");
    project->GetTopicFiles()->Add(project->GetFileNameFactory()->CreateFilename("Docs/Intro.topics"));
    project->GetWinHelpRTFFiles()->Add(project->GetFileNameFactory()->CreateFilename("Extra/More.rtf"));
    const std::string listing = Build();
    EXPECT_NE(listing.find("Sources [DelphiSourceDirectories] -1\n  Main [DelphiSourceDirectory] -1\n"
                           "    Unit1 [DelphiSourceFile] -1\n    Unit2 [DelphiSourceFile] -1\nTopics [topicfiles] -1\n"
                           "  Intro [topicfile] -1\n"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("RTF [ExtraWinHelpRTFFiles] -1\n  Extra/More.rtf [ExtraWinHelpRTFFile] -1\n"),
              std::string::npos)
        << listing;
}

// An output goes under the class "outputengine." plus its engine's name if there is one. "Gopher"
// has none, so that output falls back to the class "Output" and shows the text of that class, not
// its own name "Old". The unnamed first output shows "WinHelp", and the order of adding is kept.
TEST_F(ProjectHandlers, OutputsGoUnderTheirEngineClassesOrUnderOutput) {
    AddOutput("", "WinHelp");
    AddOutput("Old", "Gopher");
    AddOutput("Second", "WinHelp");
    const std::string listing = Build();
    EXPECT_NE(listing.find("Outputs [outputs] -1\n  WinHelp [outputengine.WinHelp] -1\n  Output [Output] -1\n"
                           "  Second [outputengine.WinHelp] -1\n"),
              std::string::npos)
        << listing;
    // The engine class keeps its own toolbar and takes the output's popup menu.
    EXPECT_EQ(winHelp->GetRuntimeInfo()->GetToolbar(), engineToolbar);
    EXPECT_EQ(winHelp->GetRuntimeInfo()->GetPopupMenu(), outputPopup);
}

TEST(ProjectHandlerTable, AClassTheNodeSetLacksIsSkippedAndTheOthersStillGetTheirHandlers) {
    TheInfoNodeSystem() = nullptr;
    new TqsInfoNodeSystem;
    const IntfPtr<IqsInfoNodeSystem> system = TheInfoNodeSystem();
    // Written "TopicFile" here and "topicfile" in the fixture; both get their handler, so the
    // lookup ignores case.
    const IntfPtr<IqsWriteableInfoNodeClass> topic = system->GetNodeClasses()->AddNew("TopicFile");
    const IntfPtr<IqsWriteableInfoNodeClass> outputs = system->GetNodeClasses()->AddNew("Output");
    EXPECT_FALSE(SetNodeClassHandlers(*system, "DelphiDefines", nullptr, nullptr));
    // Registered twice on purpose: the second run must leave the handlers in place, just as the
    // first must pass over the many classes missing here.
    RegisterQ4RInfoNodeHandlers(*system);
    RegisterQ4RInfoNodeHandlers(*system);
    EXPECT_TRUE(topic->GetRuntimeInfo()->GetDynamicCardinalityHandler());
    EXPECT_TRUE(dynamic_cast<TqsNodeHandler_OutputEngine*>(outputs->GetRuntimeInfo()->GetDynamicCardinalityHandler().get()));
    TheInfoNodeSystem() = nullptr;
}

}  // namespace
