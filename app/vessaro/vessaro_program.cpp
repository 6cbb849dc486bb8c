// The program block of `vessaro`.

#include "app/vessaro/vessaro_program.h"

#include <optional>
#include <ostream>

#include "foundation/base/errors.h"
#include "foundation/base/exit_without_freeing.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/trace.h"
#include "framework/application/main_window_host.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_system.h"
#include "framework/components/program_directories.h"
#include "mainwindow/startup/addin_loading.h"
#include "mainwindow/reporting/batch_console_logger.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/startup/program_startup.h"
#include "app/vessaro/registration.h"
#include "objectmodel/object_models_access.h"
#include "project/build_lock.h"

namespace vessaro {

namespace {

// The work of the main window's first paint that has no window: the first
// run's default settings.
void FirstRunWork() {
    TracepaneClient().WriteLine("Starting application");
    DefineGlobalSettings(*ThePropertySystem());
    TqsVessaroSettings& settings = VessaroSettings();
    if (settings.IsHelpCompilerMissing()) {
        TracepaneClient().WriteLine("Starting Vessaro for the first time");
        settings.InitDefaults();
    }
    TracepaneClient().WriteLine("End of application initialization");
}

std::string ProgramDirectoryWithoutSlash() {
    std::string directory = ProgramDirectory();
    if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return directory;
}

}  // namespace

int RunVessaroProgram(const std::vector<std::string>& args, std::ostream& err, bool progressTerminal) {
    // The window's start-up is RunInteractiveVessaro (app/vessaro/qt); this
    // block only builds.
    if (!HasBatchSwitch(args)) {
        err << "vessaro: no -batch switch; build a project with: vessaro PROJECT.Q4RProject -batch\n";
        return kExitCommandLine;
    }
    RegisterAllComponents();
    HeadlessMainWindow window;
    window.SetCaption("Vessaro");
    ProgramStartup startup(window, TheComponentFactory());
    startup.LoadResourcePackages();
    startup.Registry().SetInteractive(false);
    // Every ObjectModel file has been read: the types can be closed now.
    CompleteObjectModels();

    BatchConsoleLogger logger(err, progressTerminal);
    const LoggerScope logging(logger);
    std::string projectFile;
    try {
        FirstRunWork();
        // The Startup add-ins take part in a batch build as in the window's.
        for (const std::string& problem : LoadProgramAddIns(startup.Application(), ProgramDirectoryWithoutSlash(), err))
            Logger().LogUserWarning(problem);
        projectFile = GetProjectFileFromCommandLine(args);
    } catch (const Exception& e) {
        err << "vessaro: " << e.Message() << '\n';
        return kExitCommandLine;
    }
    if (projectFile.empty()) {
        err << "vessaro: Missing or invalid project filename specified for batch mode.\n";
        return kExitCommandLine;
    }

    // A second build of the project while one runs would break its files.
    std::optional<ProjectBuildLock> buildLock;
    try {
        buildLock.emplace(projectFile);
    } catch (const Exception& e) {
        err << "vessaro: " << e.Message() << '\n';
        return kExitBuildFailed;
    }

    MainWindowController controller(false);
    controller.failureText = [&logger](const std::string& task) { return logger.FailureText(task); };
    int errors = 0;
    bool logged = false;
    std::string logNotSaved;
    try {
        controller.BatchBuild(args, [&](TQ4RBatchBuilder& builder) {
            logged = true;
            builder.OnLogged = [&logger, &errors](const std::string& kind, const std::string& text) {
                if (kind == "Message") {
                    logger.WriteLine(text);
                    return;
                }
                // The console logger wrote it before handing it to the log.
                if (kind == "Warning") return;
                ++errors;
                logger.WriteLine((kind == "Failure" ? "failure: " : "error: ") + text);
            };
            builder.OnLogNotSaved = [&logNotSaved](const std::string& why) { logNotSaved = why; };
        });
    } catch (const Exception& e) {
        // Before the log: a command-line error. Afterwards the log and
        // standard error already hold it as a Failure.
        if (!logged) {
            err << "vessaro: " << e.Message() << '\n';
            return kExitCommandLine;
        }
    }
    const BuildSummary& summary = controller.LastBuild();
    // A log that could not be saved is not named as if it were there.
    const std::string log =
        logNotSaved.empty() ? "log: " + ChangeFileExt(projectFile, ".log") : "log not written: " + logNotSaved;
    logger.WriteLine(std::to_string(summary.tasks) + " tasks: " + std::to_string(summary.succeeded) + " succeeded, " +
                     std::to_string(summary.partial) + " partial, " + std::to_string(summary.failed) + " failed" +
                     (summary.skipped ? ", " + std::to_string(summary.skipped) + " skipped" : std::string()) + "; " +
                     std::to_string(errors) + " errors; " + log);
    const int exitCode = errors > 0 || !logNotSaved.empty() ? kExitBuildFailed : kExitClean;
    // The log is written and the lock goes with the process: the project
    // and its model are left to the kernel when the program allows it.
    EndProgramIfAllowed(exitCode);
    return exitCode;
}

}  // namespace vessaro
