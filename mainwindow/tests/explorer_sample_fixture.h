/*
 * Builds a working project explorer around a loaded project for each test and takes it apart again
 * afterwards. SetUp goes from the base fixture through schemas, registrations and the application
 * object to the node system, the shipped package and finally the project, because the later steps
 * look things up in what the earlier ones registered. Several process-wide slots are replaced on
 * the way: the configuration variable, the node set hook, the editor maker and the application
 * pointer. TearDown releases the project first and then puts these slots back, so a derived test
 * that overrides either method has to call the base one.
 */
#pragma once
// The project explorer's surroundings over the sample project: an
// application object over a headless main window, the shipped output
// engines, property definitions, actions and node set, the project tree's
// handlers, the global settings, the properties provider, and a copy of
// samples/SampleLib loaded. The generic editor is a logging fake.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/actions/info_node_system.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_system.h"
#include "framework/properties/property_types.h"
#include "mainwindow/explorer/explorer_registration.h"
#include "mainwindow/explorer/explorer_services.h"
#include "mainwindow/explorer/info_node_tree_builder.h"
#include "mainwindow/explorer/node_set_reader.h"
#include "mainwindow/explorer/tests/node_editor_fakes.h"
#include "mainwindow/nodeeditors/generic_node_editor_addin.h"
#include "mainwindow/nodeeditors/info_node_handler_registration.h"
#include "mainwindow/nodeeditors/properties_provider.h"
#include "project/tests/outputs_fixture.h"
#include "project/tests/project_test_data.h"
#include "project/vessaro_project.h"

namespace vessaro::testing_support {

class ExplorerSampleFixture : public BuildFixture {
protected:
    void SetUp() override {
        // Opened before the base SetUp and reset after the base TearDown, so the scope encloses
        // the whole life of the build fixture.
        projectData_.emplace();
        BuildFixture::SetUp();
        // The value is copied, since the pointer from getenv need not survive the setenv below. An
        // unset variable leaves the optional empty, which TearDown tells apart from an empty
        // value.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig_ = old;
        setenv("XDG_CONFIG_HOME", scratch.File("config").c_str(), 1);
        for (const char* name : {"QSPropertyDefs", "VessaroProject_1_0", "QSNodeSet", "QSActions"}) {
            ASSERT_TRUE(ShippedBuildSchema(name)) << name;
            factory->RegisterInstanceWithInfo(kSchemasCategory, name,
                                              IntfPtr<IInterface>(new TSchemaShared(ShippedBuildSchema(name))), "", "",
                                              nullptr);
        }
        RegisterPropertyTypes(*factory);
        RegisterExplorerComponents(*factory);
        RegisterProjectExplorerComponents(*factory);
        app = CreateQ4XApplicationObject<TqsVessaroApplication>(&mainWindow);
        SetTheQ4XApp(app.get());
        // Read before the handlers are installed, so that TearDown puts back the hook as it was
        // before this test.
        savedHook_ = AfterNodeSetLoadHook();
        InstallInfoNodeHandlers();
        savedMaker_ = GenericNodeEditorMaker();
        // The first editor made is named "generic1", the next "generic2". The lambda holds this
        // fixture, so TearDown has to replace it before the fixture goes.
        GenericNodeEditorMaker() = [this] {
            return IntfPtr<IqsInfoNodeEditor>(new TFakeNodeEditor("generic" + std::to_string(++made_), log));
        };
        TheInfoNodeSystem() = nullptr;
        new TqsInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder>(new TqsInfoNodeTreeBuilder),
                              IntfPtr<IqsNodeSetReader>(new TqsNodeSetReader));
        std::vector<std::pair<std::string, std::string>> files;
        for (const char* name : {"Standard.outputformats", "Standard.OutputEngines", "OutputEngines.PropertyDefs",
                                 "Project.PropertyDefs", "Explorer.Actions", "Explorer.NodeSet"})
            files.emplace_back(name, ShippedFile(name));
        LoadPackage(MakePackage("Shipped", files));
        DefineGlobalSettings(*ThePropertySystem());
        InstallPropertiesForInfoNodeProvider();
        const std::string sample = scratch.File("SampleLib");
        // Tests work on the copy, so whatever they save leaves the sample in the source tree
        // unchanged.
        std::filesystem::copy(PackageData("../../../../samples/SampleLib"), sample,
                              std::filesystem::copy_options::recursive);
        project = MakeInterface<TVessaroProject>();
        project->GetProjectFileName()->SetName(sample + "/SampleLib.Q4RProject");
        project->Load();
    }
    void TearDown() override {
        if (project) project->SetOutputs(nullptr);
        project = nullptr;
        TheInfoNodeSystem() = nullptr;
        GenericNodeEditorMaker() = savedMaker_;
        AfterNodeSetLoadHook() = savedHook_;
        mainWindow.Forget();
        if (app->GetAddInContainers()) app->Shutdown();
        // The application was registered as a plain pointer, which would dangle if it were cleared
        // only after the reset below.
        ClearTheQ4XApp();
        app.reset();
        if (savedConfig_)
            setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        BuildFixture::TearDown();
        projectData_.reset();
    }
    // The first node of the class in the tree, depth first.
    static IntfPtr<IqsGenericTreeNode> NodeOf(const IntfPtr<IqsGenericTree>& tree, const std::string& classID) {
        // An unknown class ID gives null, just as a tree without such a node may.
        const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = TheInfoNodeSystem()->GetNodeClasses()->Find(classID);
        return nodeClass ? tree->GetRootNode()->FindByNodeClass(nodeClass.get()) : nullptr;
    }
    // The pointer is borrowed: the reference it comes from ends with this statement, so the tree
    // node has to keep the info node alive.
    static IqsWriteableInfoNode* InfoOf(const IntfPtr<IqsGenericTreeNode>& node) { return node->GetInfoNode().get(); }

    HeadlessMainWindow mainWindow;
    IntfPtr<TqsVessaroApplication> app;
    IntfPtr<TVessaroProject> project;
    // What the logging generic editors did.
    std::vector<std::string> log;

private:
    std::optional<ProjectTestDataScope> projectData_;
    std::optional<std::string> savedConfig_;
    AfterNodeSetLoadProc savedHook_ = nullptr;
    NodeEditorMaker savedMaker_;
    int made_ = 0;
};

}  // namespace vessaro::testing_support
