// The main actions' routines behind the explorer's commands and the File and
// Help menus: the selected output and node, running actions by name, the
// global categories document, the version check, the selected output's
// result file and the browser on its run-time database.

#include <filesystem>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/files/processes.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/ui_host.h"
#include "framework/actions/actions.h"
#include "framework/actions/info_node_trees.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/program_directories.h"
#include "framework/components/q4x_objects.h"
#include "framework/properties/global_settings.h"
#include "mainwindow/about_box.h"
#include "mainwindow/actions/main_actions.h"
#include "mainwindow/main_window_controller.h"
#include "project/output_format_info.h"
#include "project/output_interfaces.h"

namespace vessaro {

namespace {

// The unit name handed to each QS_ASSERT here.
const char* const kUnit = "D_MainActions";

// With the error_code overload a path that cannot be examined counts as not existing instead of
// throwing. An empty name and a directory give false too.
bool IsExistingFile(const std::string& fileName) {
    std::error_code error;
    return !fileName.empty() && std::filesystem::is_regular_file(fileName, error);
}

// For commands that cannot work without the main window's controller; one that is not set is a
// programming error, hence the assertion.
MainWindowController& CommandController(const TdmMainActions& actions) {
    MainWindowController* controller = actions.Controller();
    QS_ASSERT(controller, kUnit);
    return *controller;
}

// Turns the null of GetSelectedOutput into an exception with a message for the user, so the
// commands below can use the output without testing it.
IntfPtr<IQ4ROutput> MustGetSelectedOutput(const TdmMainActions& actions) {
    IntfPtr<IQ4ROutput> output = actions.GetSelectedOutput();
    if (!output) throw Exception("No output selected");
    return output;
}

// Reads the name from the engine settings at each call, which lets OpenCurrentOutput ask again
// after a build.
std::string ResultFileOf(IQ4ROutput& output) {
    const IntfPtr<IQ4ROutputEngineSettings> settings = output.GetEngineSettings();
    QS_ASSERT(settings, kUnit);
    return settings->GetHelpFileName();
}

}  // namespace

// An empty programDirectory_ stands for the running program's own directory. A directory that was
// set gets its trailing separator here, because BrowserProgram appends the file name directly.
std::string TdmMainActions::ProgramDirectoryOfBrowser() const {
    return programDirectory_.empty() ? ProgramDirectory() : AddTrailingBackslash(programDirectory_);
}

// Passes the tag and context on to the action system and returns its answer. The reserved number
// is ignored.
bool TdmMainActions::ExecuteNamedAction(const std::string& name, int tag, int /*reserved*/,
                                        IntfPtr<IInterface> context) {
    const IntfPtr<IqsQ4XApplication>& application = TheQ4XApp();
    QS_ASSERT(application, kUnit);
    const IntfPtr<IqsActionSystem> system = application->GetActionSystem();
    QS_ASSERT(system, kUnit);
    return system->ExecuteByName(name, tag, nullptr, std::move(context));
}

// The hook must be set before this is called, unlike selectedProjectNode, whose absence reads as
// no selection.
void TdmMainActions::GotoProjectNode(const std::string& nodeID) {
    QS_ASSERT(gotoProjectNode, kUnit);
    gotoProjectNode(nodeID);
}

// A hook that is not set gives null, just as an empty selection does.
IntfPtr<IqsInfoNode> TdmMainActions::GetSelectedProjectNode() const {
    return IntfPtr<IqsInfoNode>(selectedProjectNode ? selectedProjectNode().get() : nullptr);
}

// Gives null when the hook is not set, when no node is selected and when the node carries no
// output. The caller decides whether that is an error: MustGetSelectedOutput throws, the browser
// command's Update disables the command.
IntfPtr<IQ4ROutput> TdmMainActions::GetSelectedOutput() const {
    const IntfPtr<IqsWriteableInfoNode> node = selectedProjectNode ? selectedProjectNode() : nullptr;
    if (!node) return nullptr;
    // Output nodes carry their output as their context.
    auto* output = dynamic_cast<IQ4ROutput*>(node->GetContext().get());
    // Reached when the context is absent or of another type; the node's data object is then tried
    // the same way.
    if (!output) output = dynamic_cast<IQ4ROutput*>(node->GetDataObject());
    return IntfPtr<IQ4ROutput>(output);
}

void TdmMainActions::EditGlobalCategoriesDoc() {
    TqsVessaroSettings& settings = VessaroSettings();
    EditGlobalCategoriesDoc(settings.GetGlobalCategoryDocFilename(), settings.GetDefaultGlobalCategoryDocFilename());
}

// Opens the global categories document and creates it from the default file on first use. A global
// file that exists is opened as it is, and the default file is not needed then.
void TdmMainActions::EditGlobalCategoriesDoc(const std::string& globalFile, const std::string& defaultFile) {
    const IntfPtr<IqsQ4XApplication>& application = TheQ4XApp();
    QS_ASSERT(application, kUnit);
    if (!FileExists(globalFile)) {
        if (!FileExists(defaultFile)) {
            UIHost().MessageBox(DialogKind::Information,
                                "Expected to find a file named: " + defaultFile +
                                    " to be used as the starting point for the global categories document, but "
                                    "didn't find such a file.\r\n\r\nThis may be a Vessaro setup-script bug.",
                                DialogButtons::Ok);
            // The message box has already told the user, so the command ends without a second
            // error and before the copy.
            AbortSilently();
        }
        CopyFileEx(defaultFile, globalFile, true);
    }
    application->OpenOrActivateDocument(globalFile);
}

// Adds the slash between server and path where it is needed: a server given with a final slash and
// one given without it lead to the same address. An empty server stays empty, which
// CheckForUpgrades rules out beforehand.
std::string TdmMainActions::UpgradeCheckAddress(const std::string& server, const std::string& version) {
    const std::string base = server.empty() || server.back() == '/' ? server : server + "/";
    return base + "versions/q4r.vchk?build=" + version + "&prod=" + "orlin";
}

void TdmMainActions::CheckForUpgrades() {
    // Trimmed first, so that a setting of blanks counts as not set.
    const std::string server = TrimText(VessaroSettings().GetGlobalProperty("UpgradeCheckServer"));
    if (server.empty()) {
        UIHost().MessageBox(DialogKind::Information,
                            "No server for the version check is set. Set \"UpgradeCheckServer\" in the settings to "
                            "the web address of the server that answers it.",
                            DialogButtons::Ok);
        return;
    }
    // The request is handed to the shell and its answer is not read here.
    ExecuteShellCommand(UpgradeCheckAddress(server, ProgramVersion()), "", "", kSwHide);
}

// Opens the selected output's result file with the program the shell has for it, offering to build
// it first when it is missing. No ends the command normally, while Cancel or a closed box goes
// through the silent abort.
void TdmMainActions::OpenCurrentOutput() {
    const IntfPtr<IQ4ROutput> output = MustGetSelectedOutput(*this);
    std::string resultFile = ResultFileOf(*output);
    if (!IsExistingFile(resultFile)) {
        switch (UIHost().MessageBox(DialogKind::Confirmation,
                                    "The result file: " + resultFile +
                                        " doesn't exist. Do you want to build it now?",
                                    DialogButtons::YesNoCancel)) {
            case DialogResult::Yes: break;
            case DialogResult::No: return;
            default: AbortSilently();
        }
        CommandController(*this).Build(0, output.get(), false);
        // The name is read again because the settings may differ after the build. If there is
        // still no file, the command ends without asking again.
        resultFile = ResultFileOf(*output);
        if (!IsExistingFile(resultFile)) return;
    }
    ExecuteShellCommand(resultFile, "", "", kSwShowNormal);
}

// An empty result means that the browser does not support the output's engine or that the settings
// name no database. With no output selected it throws, so a caller that must not throw has to test
// the selection first.
std::string TdmMainActions::SelectedRuntimeDatabase() const {
    const IntfPtr<IQ4ROutput> output = MustGetSelectedOutput(*this);
    const IntfPtr<IQ4ROutputEngineInfo> engine = output->GetEngineInfo();
    QS_ASSERT(engine, kUnit);
    if (!engine->GetSupportedByBrowser()) return {};
    const IntfPtr<IQ4ROutputEngineSettings> settings = output->GetEngineSettings();
    QS_ASSERT(settings, kUnit);
    return settings->GetRunTimeDatabaseFileName();
}

std::string TdmMainActions::BrowserProgram() const { return ProgramDirectoryOfBrowser() + "VessaroBrowser"; }

// Checks the program, then the database's name, then the database file, so that each obstacle gets
// its own message. Nothing is started until all three are there.
void TdmMainActions::InvokeBrowser() {
    const std::string browser = BrowserProgram();
    if (!IsExistingFile(browser))
        throw Exception("Sorry, couldn't locate the Vessaro Browser program. Expected it to be named: " + browser +
                        ".");
    const std::string database = SelectedRuntimeDatabase();
    if (database.empty())
        throw Exception("The output \"" + MustGetSelectedOutput(*this)->GetName() +
                        "\" writes no run-time database (.Q4R) for the browser to open.");
    if (!IsExistingFile(database))
        throw Exception("The .Q4R file: \r\n\r\n" + database + "\r\n\r\n" +
                        "doesn't exist [yet]. Please build the output first.");
    // The database goes in as an element of the argument list, not joined into a command text.
    StartProgram(browser, {database});
}

}  // namespace vessaro
