#pragma once
// The main window over the project tests' outputs fixture: an application
// object over the window, the window's message grid as the message viewer,
// an interactive controller, a scripted host, the Info page from a small
// welcome page, and a saved project "Lib" whose build runs the tasks a test
// gives.

#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/host/scripted_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/components/auto_registration.h"
#include "mainwindow/actions/main_actions.h"
#include "mainwindow/reporting/main_message_grid.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/qt/main_window.h"
#include "project/build_categories.h"
#include "project/tests/outputs_fixture.h"
#include "project/tasks/build_services.h"
#include "project/tests/fake_build_tasks.h"

namespace vessaro::testing_support {

// The source tree's root, from this folder's test data.
inline std::string SourceRoot() {
    static const std::string root = [] {
        const char* data = std::getenv("VESSARO_TEST_DATA");
        std::string path = data ? data : "data";
        const std::string own = "/mainwindow/qt/tests/data";
        const size_t at = path.rfind(own);
        return at == std::string::npos ? std::string("../../..") : path.substr(0, at);
    }();
    return root;
}

class MainWindowFixture : public OutputsFixture {
protected:
    void SetUp() override {
        // The project tests' fixtures find their packages in their own data.
        setenv("VESSARO_TEST_DATA", (SourceRoot() + "/project/tests/data").c_str(), 1);
        OutputsFixture::SetUp();
        SetUIHost(&host);
        scratch.Write("program/html/welcome.html",
                      "<html><body><a href=\"action:/acView_OpenDocuments\">Open Documents</a></body></html>");
        MakeWindow();
    }
    void TearDown() override {
        DropWindow();
        SetUIHost(nullptr);
        OutputsFixture::TearDown();
    }

    void MakeWindow() {
        window = std::make_unique<TMainWindow>(actions, scratch.File("program"));
        app = CreateQ4XApplicationObject<TqsVessaroApplication>(window.get());
        app->RegisterStandardCategories();
        SetTheQ4XApp(app.get());
        TheApp() = IntfPtr<IqsApplication>(app.get());
        grid = IntfPtr<TMessageGrid_AppSpecific>(new TMessageGrid_AppSpecific);
        RegisterMainMessageGrid(grid);
        window->SetMessageGrid(grid);
        controller = std::make_unique<MainWindowController>(true);
        window->SetController(controller.get());
        window->InitGUISystem();
        window->show();
        LetEventsRun();
    }
    void DropWindow() {
        if (!window) return;
        window->SetController(nullptr);
        controller.reset();
        window.reset();
        grid.reset();
        if (app->GetAddInContainers()) app->Shutdown();
        TheApp() = nullptr;
        ClearTheQ4XApp();
        app.reset();
    }
    static void LetEventsRun() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    // Tasks run once per build in this order, each doing its body; the
    // project "Lib" with the outputs named (engine HTMLHelp) is saved.
    std::string PrepareProject(const std::vector<std::pair<std::string, TaskBody>>& tasks,
                               const std::vector<std::string>& outputNames) {
        std::string declarations;
        for (const auto& [name, body] : tasks) {
            factory->RegisterInstanceWithInfo(kBuildTasksCategory, name, IntfPtr<IInterface>(new TFakeTask(body)), "",
                                              "", nullptr);
            declarations += "<Task Name=\"" + name + "\" InvokeForEach=\"Build\"/>\n";
        }
        LoadPackage(MakePackage("Tasks", {{"Tasks.BuildTasks", TasksFile(declarations)},
                                          {"Tasks.BuildVariables",
                                           VariablesFile("<Variable Name=\"Pages\" Type=\"Integer\"/>\n")}}));
        for (const std::string& name : outputNames) Add(name, "HTMLHelp");
        std::filesystem::create_directories(ProjectDirectory());
        project->Save();
        return ProjectDirectory() + "Lib.Q4RProject";
    }

    // The toolbar button that shows the action.
    QToolButton* ButtonOf(const char* toolbar, const std::string& action) const {
        QAction* q = window->ActionOf(action);
        for (QToolButton* button : window->Toolbar(QString::fromLatin1(toolbar))->findChildren<QToolButton*>())
            if (button->defaultAction() == q) return button;
        return nullptr;
    }

    ScriptedUserInterfaceHost host;
    TdmMainActions actions;
    std::unique_ptr<TMainWindow> window;
    IntfPtr<TqsVessaroApplication> app;
    IntfPtr<TMessageGrid_AppSpecific> grid;
    std::unique_ptr<MainWindowController> controller;
};

}  // namespace vessaro::testing_support
