// `vessaro` with a user.

#include "app/vessaro/qt/interactive_program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/vessaro/registration.h"
#include "editors/qt/install_windows.h"
#include "foundation/base/errors.h"
#include "foundation/host/help_displayer.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "foundation/qt/application.h"
#include "foundation/qt/cursor_scopes.h"
#include "foundation/qt/program_icon.h"
#include "foundation/qt/qt_host.h"
#include "framework/components/auto_registration.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/program_directories.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_system.h"
#include "framework/qt/automation_bus.h"
#include "framework/qt/install_windows.h"
#include "mainwindow/startup/addin_loading.h"
#include "mainwindow/automation_object.h"
#include "mainwindow/base/q4r_globals.h"
#include "mainwindow/actions/main_action_handlers.h"
#include "mainwindow/actions/main_actions.h"
#include "mainwindow/reporting/main_message_grid.h"
#include "mainwindow/reporting/main_status_reporter.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/startup/program_startup.h"
#include "mainwindow/qt/first_run_dialog.h"
#include "mainwindow/qt/main_window.h"
#include "objectmodel/object_models_access.h"
#include "mainwindow/qt/wizard_dialogs.h"
#include "objectmodel/qt/install_windows.h"
#include "output/qt/install_windows.h"
#include "mainwindow/qt/install_windows.h"
#include "project/qt/install_windows.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/qt/install_windows.h"

namespace vessaro {

namespace {

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The first paint's work: the help file and the status bar bound, and on
// the first run the old settings offered for conversion and the defaults
// filled, then the first-run settings asked for (unless nobody is there to
// answer, as for a picture), and the add-in libraries loaded; answers the
// add-ins' problems.
std::vector<std::string> FirstPaint(TMainWindow& window, MainWindowController& controller, bool askSettings) {
    if (!window.TakeFirstPaint()) return {};
    TracepaneClient().WriteLine("Starting application");
    const std::string helpFile = QDir(QCoreApplication::applicationDirPath()).filePath("vessaro.hlp").toStdString();
    SimpleHelpDisplayer().SetHelpFile(static_cast<std::uintptr_t>(window.winId()), helpFile);
    window.BindStatusReporter();
    DefineGlobalSettings(*ThePropertySystem());
    TqsVessaroSettings& settings = VessaroSettings();
    if (settings.IsHelpCompilerMissing()) {
        TracepaneClient().WriteLine("Starting Vessaro for the first time");
        try {
            controller.ConvertOldRegistrySettings();
        } catch (...) {
            // The old settings stay where they are.
        }
        settings.InitDefaults();
        if (askSettings) ShowFirstRunDialog(&window);
    }
    std::vector<std::string> problems;
    if (const IntfPtr<IqsQ4XApplication>& application = TheQ4XApp())
        problems = LoadProgramAddIns(*application, QCoreApplication::applicationDirPath().toStdString(), std::cerr);
    TracepaneClient().WriteLine("End of application initialization");
    return problems;
}

// The automation object goes on the session bus for the browser; when it
// cannot (no session bus, or a running copy holds the name) a warning line
// in the message panel (and on standard error) says so once the window
// shows, and the program goes on without it.
std::string OfferAutomationObject(TAutomationBusServer& server) {
    const std::string why = server.Offer();
    if (why.empty()) return {};
    return std::string("The automation object ") + kAutomationProgID +
           " is not offered, so the browser cannot reach this program: " + why + ".";
}

// What went wrong at the start, as lines in the message panel (and on
// standard error), not boxes to close at every start: the automation
// object not offered (a warning) and the add-ins that did not load (errors).
void ShowStartProblems(TMessageGrid_AppSpecific& grid, const std::string& automationWarning,
                       const std::vector<std::string>& addInProblems) {
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    if (!automationWarning.empty()) {
        Logger().LogUserWarning(automationWarning);
        std::fprintf(stderr, "vessaro: %s\n", automationWarning.c_str());
        messages->Add(TqsProcessingMessage::CreateWarning(automationWarning, 0, 0));
    }
    for (const std::string& problem : addInProblems) {
        std::fprintf(stderr, "vessaro: %s\n", problem.c_str());
        messages->Add(TqsProcessingMessage::CreateError(problem, 0, 0));
    }
    if (messages->Count() > 0) grid.ShowMessages(messages);
}

void LetPaint() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

int RunInteractiveVessaro(int& argc, char** argv, const std::vector<std::string>& arguments) {
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 2;
    }
    std::vector<std::string> args = arguments;
    std::optional<std::string> screenshot;
    if (!args.empty() && args.front() == "--screenshot") {
        if (args.size() < 2 || args.size() > 3) {
            std::fprintf(stderr, "vessaro: usage: vessaro --screenshot FILE [PROJECT]\n");
            return 2;
        }
        screenshot = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }

    auto application = MakeApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vessaro"));
    SetProgramIcon(ProgramDirectory(), "vessaro");
    InstallFoundationWindows();
    // A picture is taken without anybody to answer a window.
    if (screenshot) SetUIHost(nullptr);
    InstallFrameworkWindows();
    InstallOutputWindows();
    InstallObjectModelWindows();
    InstallSourceAnalysisWindows();
    InstallEditorsWindows();
    // The wizards' resolver, output-engine chooser and new-output form.
    InstallWizardWindows();
    RegisterAllComponents();

    // The data modules in the program's order, then the main window.
    Q4RGlobals();
    CacheTables();
    TdmMainActions actions;
    TMainWindow window(actions, QCoreApplication::applicationDirPath().toStdString());

    ProgramStartup startup(window, TheComponentFactory());
    // The services (the message viewer among them) are looked up through
    // the application's plain interface.
    TheApp() = IntfPtr<IqsApplication>(&startup.Application());
    const IntfPtr<TMessageGrid_AppSpecific> grid(new TMessageGrid_AppSpecific);
    RegisterMainMessageGrid(grid);
    window.SetMessageGrid(grid);
    InstallProjectWindows();
    InstallMainWindowWindows();
    // The explorer's commands find their handlers by ID before the node sets
    // declare the actions.
    RegisterMainActionHandlers(&startup.Application(), actions);
    startup.LoadResourcePackages();
    startup.Registry().SetInteractive(true);
    // Every ObjectModel file has been read: the types can be closed now.
    CompleteObjectModels();

    TVessaro_OA_Application automation;
    TAutomationBusServer automationServer(automation);
    const std::string automationWarning = OfferAutomationObject(automationServer);

    MainWindowController controller(true);
    const IntfPtr<TqsQ4RMainStatusBar> reporter(new TqsQ4RMainStatusBar(&window));
    controller.SetStatusReporter(reporter);
    window.SetController(&controller);
    window.InitGUISystem();
    window.show();

    LetPaint();
    std::vector<std::string> addInProblems;
    try {
        addInProblems = FirstPaint(window, controller, !screenshot);
    } catch (const Exception& e) {
        UIHost().MessageBox(DialogKind::Error, e.Message(), DialogButtons::Ok);
    }
    {
        // A failure is shown in its box and the window stays up.
        const OverrideWaitCursor wait;
        controller.OpenCommandLineProject(args);
    }
    // After the project: opening one empties the message panel.
    ShowStartProblems(*grid, automationWarning, addInProblems);
    window.RefreshFromController();
    window.UpdateActions();

    int exitCode = 0;
    if (screenshot) {
        LetPaint();
        if (!window.grab().save(QString::fromStdString(*screenshot), "PNG")) {
            std::fprintf(stderr, "vessaro: cannot write the picture %s\n", screenshot->c_str());
            exitCode = 1;
        }
    } else {
        exitCode = QApplication::exec();
    }
    window.SetController(nullptr);
    TheApp() = nullptr;
    reporter->ForgetWindow();
    controller.SetStatusReporter(nullptr);
    return exitCode;
}

}  // namespace vessaro
