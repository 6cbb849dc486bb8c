#pragma once
// The fixtures of the main window's controller: build tasks with bodies of
// the test's own, a project "Lib" written with the outputs a test names, and
// an interactive window with an application object, the tabbed document
// container, an editor for every file, a recording message viewer and a
// scripted user-interface host.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/host/scripted_host.h"
#include "foundation/messages/message_viewers.h"
#include "foundation/messages/processing_messages.h"
#include "framework/application/addins.h"
#include "framework/application/doc_view_manager.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/application/view_base.h"
#include "framework/application/view_container.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"
#include "framework/tests/stub_editor.h"
#include "mainwindow/main_window_controller.h"
#include "project/build_categories.h"
#include "project/build_process_args.h"
#include "project/build_task.h"
#include "project/task_for_output_interfaces.h"
#include "project/tests/outputs_fixture.h"
#include "project/tests/project_test_data.h"

namespace vessaro::testing_support {

using TaskBody = std::function<void(IQ4RBuildProcess_ExecuteTaskArgs&)>;

class TBodyTask final : public TQ4RBuildProcess_BaseTask {
public:
    explicit TBodyTask(TaskBody body) : body_(std::move(body)) {}
    void Execute(IQ4RBuildProcess_ExecuteTaskArgs* args) override { body_(*args); }

private:
    TaskBody body_;
};

void AddMessage(IQ4RBuildProcess_ExecuteTaskArgs& args, const std::string& text, std::uint8_t kind) {
    args.GetMessages()->Add(TqsProcessingMessage::Create(text, 0, 0, kind));
}

// The shipped schemas are found from the project subsystem's test data.
class MainWindow : public OutputsFixture {
protected:
    void SetUp() override {
        projectData_.emplace();
        OutputsFixture::SetUp();
    }
    void TearDown() override {
        OutputsFixture::TearDown();
        projectData_.reset();
    }
    // Registers tasks run once per build (or per output) in this order,
    // each doing its body, then makes the registry; a project file "Lib"
    // with the outputs given as (name, engine) is written.
    std::string Prepare(const std::vector<std::pair<std::string, TaskBody>>& tasks,
                        const std::vector<std::pair<std::string, std::string>>& projectOutputs = {{"Help", "HTMLHelp"}},
                        const std::string& invokeForEach = "Build") {
        std::string declarations;
        for (const auto& [name, body] : tasks) {
            factory->RegisterInstanceWithInfo(kBuildTasksCategory, name,
                                              IntfPtr<IInterface>(new TBodyTask(body)), "", "", nullptr);
            declarations += "<Task Name=\"" + name + "\" InvokeForEach=\"" + invokeForEach + "\"/>\n";
        }
        LoadPackage(MakePackage("Tasks", {{"Tasks.BuildTasks", TasksFile(declarations)},
                                          {"Tasks.BuildVariables",
                                           VariablesFile("<Variable Name=\"Pages\" Type=\"Integer\"/>\n")}}));
        for (const auto& [name, engine] : projectOutputs) Add(name, engine);
        std::filesystem::create_directories(ProjectDirectory());
        project->Save();
        return ProjectDirectory() + "Lib.Q4RProject";
    }
    std::string Log() const { return scratch.Read("P/Lib.log"); }

    MainWindowController batch{false};

private:
    std::optional<ProjectTestDataScope> projectData_;
};


// An editor that writes what is done to it into the test's log.
inline TStubEditor* NewLoggingEditor(std::vector<std::string>& log) {
    return new TStubEditor({nullptr, [&log](const std::string& name) { log.push_back("loaded " + name); },
                            [&log](const std::string& fileName) { log.push_back("saved " + fileName); }});
}

// Edits every file with a logging editor.
inline TStubEditorAddIn* NewLoggingEditorAddIn(std::vector<std::string>& log) {
    return new TStubEditorAddIn("{6A1B0C55-0000-0000-0000-0000000000E1}", "Editor", [&log] { return NewLoggingEditor(log); });
}

// Writes "show <count>" and "clear" for what it is asked, and keeps the
// texts of the errors it was shown.
class TRecordingViewer : public TInterfacedObject, public virtual IqsMessageViewer {
public:
    void ShowMessages(IntfPtr<IqsProcessingMessages> messages) override {
        calls.push_back("show " + std::to_string(messages->Count()));
        for (int i = 0; i < messages->Count(); ++i)
            if (IsErrorKind(messages->GetMessage(i)->GetKind())) errors.push_back(messages->GetMessage(i)->GetText());
    }
    void Clear() override { calls.push_back("clear"); }
    void RemoveMessagesOfSource(IqsSourceInfo*, bool) override {}
    void DockInto(WindowControl*) override {}
    void Undock() override {}
    void Refresh() override {}
    void HideGrid() override {}
    IntfPtr<IqsMessageViewerHighlighterHelper> GetHighlighterHelper() override { return nullptr; }
    void SetHighlighterHelper(IntfPtr<IqsMessageViewerHighlighterHelper>) override {}
    std::vector<std::string> calls;
    std::vector<std::string> errors;
};

class InteractiveWindow : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        SetUIHost(&host);
        app = CreateQ4XApplicationObject<TqsVessaroApplication>(&mainWindow);
        app->RegisterStandardCategories();
        SetTheQ4XApp(app.get());
        TheApp() = IntfPtr<IqsApplication>(app.get());
        Install(kViewContainerAddInsCategory, new TqsMultiDocContainerAddIn);
        Install(kDocumentEditorAddInsCategory, NewLoggingEditorAddIn(editorLog));
        viewer = IntfPtr<TRecordingViewer>(new TRecordingViewer);
        app->GetServices()->Register(kMessageViewerServiceID, IntfPtr<IInterface>(viewer.get()));
        window.emplace(true);
    }
    void TearDown() override {
        std::string problems;
        for (const std::string& problem : host.Problems()) problems += problem + "\n";
        EXPECT_EQ(problems, "") << "the dialogs shown differ from the script";
        window.reset();
        app->GetDocuments()->CloseAll(soDontSave);
        // The containers hold the application.
        const IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
        while (containers->GetCount() > 0) containers->Remove(containers->GetItem(0).get());
        mainWindow.Forget();
        app->Shutdown();
        TheApp().reset();
        ClearTheQ4XApp();
        app.reset();
        SetUIHost(nullptr);
        MainWindow::TearDown();
    }
    void Install(const TGUID& category, IqsComponent* addIn) {
        app->RegisterInternalAddIn(category, IntfPtr<IInterface>(addIn))->SetInstalled(true);
    }
    // The names of the open documents' files, in opening order.
    std::vector<std::string> OpenDocuments() {
        std::vector<std::string> names;
        const IntfPtr<IqsDocuments> documents = app->GetDocuments();
        for (int i = 0; i < documents->GetCount(); ++i) names.push_back(documents->GetItem(i)->GetName());
        return names;
    }

    ScriptedUserInterfaceHost host;
    HeadlessMainWindow mainWindow;
    IntfPtr<TqsVessaroApplication> app;
    IntfPtr<TRecordingViewer> viewer;
    std::vector<std::string> editorLog;
    std::optional<MainWindowController> window;
};

}  // namespace vessaro::testing_support
