// `VessaroBrowser` with a user.

#include "app/vessarobrowser/qt/browser_program.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "browser/about_box.h"
#include "browser/browser_settings.h"
#include "browser/diagram_data_module.h"
#include "browser/diagram_pictures.h"
#include "browser/qt/diagram_picture_saving.h"
#include "browser/qt/about_window.h"
#include "browser/qt/inspector_window.h"
#include "browser/qt/main_window.h"
#include "browser/qt/search_window.h"
#include "browser/qt/statistics_window.h"
#include "foundation/host/ui_host.h"
#include "foundation/qt/application.h"
#include "foundation/qt/program_icon.h"
#include "foundation/qt/qt_host.h"
#include "framework/components/program_directories.h"
#include "framework/qt/install_windows.h"
#include "platform/registry_store.h"

namespace vessaro {

namespace {

// Turns the command line into one of three runs: a class diagram saved without a visible window, a
// picture of a window, or the interactive message loop. The save request is parsed first and ends
// the run by itself. Otherwise the screenshot parser strips its own switches from the argument
// list, and what remains names the database. RunVessaroBrowser takes an empty file name in a
// request as the sign that this run was not asked for. Bad arguments and a missing display give 2,
// failures of the work itself 1.
constexpr const char* kBrowserUsage =
    "Usage: VessaroBrowser [DB.Q4R]\n"
    "       VessaroBrowser --screenshot FILE [--page CAPTION] [--class NAME]\n"
    "                      [--window search|inspector|statistics|about] [--search TEXT] [DB.Q4R]\n"
    "       VessaroBrowser --save-diagram OUT --class NAME [--horizontal] DB.Q4R\n"
    "       VessaroBrowser --help | --version\n"
    "\n"
    "The main window opens, with the run-time database when one is named.\n"
    "  --screenshot    paint the window over the database and write it to FILE (PNG)\n"
    "  --save-diagram  save the class's inheritance diagram to OUT (.bmp, .emf or .wmf)\n"
    "  --help          show this text\n"
    "  --version       show the program's version\n";

// A variable that is set but empty counts as not set.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// QT_QPA_PLATFORM counts too, as it can choose a Qt platform such as "offscreen" that needs no X
// or Wayland server.
bool HasAnyDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

// Handling events can post new ones, such as layout and then paint requests, so several rounds are
// run before a window is taken as drawn.
void LetPaint() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The window a picture is asked of, opened over the main window.
QWidget* OpenBrowserWindow(TBrowserMainWindow& window, const TBrowserScreenshotRequest& request) {
    if (request.window == "search") {
        TBrowserSearchWindow* search = window.OpenSearch();
        search->SearchEdit()->setText(QString::fromStdString(request.searchText));
        return search;
    }
    if (request.window == "inspector") {
        TBrowserInspectorWindow* inspector = window.OpenInspector();
        inspector->SelectClass(request.className);
        return inspector;
    }
    if (request.window == "statistics") return window.ShowStatistics();
    // Only "about" is left here: the parser refuses other names, and the caller does not come here
    // with an empty one.
    TBrowserAboutWindow& about = BrowserAboutBox();
    about.show();
    return &about;
}

// Opens the database in a window nobody sees and saves the class's diagram.
int SaveBrowserDiagram(int& argc, char** argv, const TBrowserSaveDiagramRequest& request) {
    // Checked before Qt starts, so an unsupported extension is refused without opening the
    // database.
    if (!DiagramPictureKindOf(request.file)) {
        std::fprintf(stderr, "VessaroBrowser: %s\n", kDiagramExtensionMessage);
        return 1;
    }
    // Must come before the application is made, because Qt picks its platform then. It replaces
    // the user's value, so the save needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto application = MakeApplication(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kBrowserApplicationTitle));
    // Messages go to standard error; nothing waits for an answer.
    SetUIHost(nullptr);
    TVessaroBrowserSettings settings(RegistryStore());
    TBrowserMainWindow window(settings);
    if (!window.Connect(request.database)) return 1;
    // An empty string means the picture was saved; otherwise it holds the reason.
    const std::string error = SaveClassDiagramPicture(window, request.className, request.horizontal, request.file);
    if (!error.empty()) {
        std::fprintf(stderr, "VessaroBrowser: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// main asks this before the requests are parsed, so "--save-diagram --help" prints the usage and
// returns 0 instead of failing for missing names.
std::optional<int> AnswerBrowserInformationSwitch(const std::vector<std::string>& args, std::ostream& out) {
    const auto holds = [&args](const char* name) { return std::find(args.begin(), args.end(), name) != args.end(); };
    if (holds("--help")) {
        out << kBrowserUsage;
        return 0;
    }
    if (holds("--version")) {
        out << "VessaroBrowser " << BrowserProgramVersion() << '\n';
        return 0;
    }
    return std::nullopt;
}

// True means "go on", also when the switch is not first and the request stays untouched; false
// means error holds the line to print. For "--save-diagram out.bmp --class TFoo db.Q4R" the rest
// becomes out.bmp and db.Q4R, in that order.
bool TakeBrowserSaveDiagramRequest(const std::vector<std::string>& args, TBrowserSaveDiagramRequest& request,
                                   std::string& error) {
    if (args.empty() || args.front() != "--save-diagram") return true;
    std::vector<std::string> rest;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--horizontal") {
            request.horizontal = true;
        } else if (arg == "--class") {
            if (i + 1 >= args.size()) {
                error = "VessaroBrowser: --class needs a value";
                return false;
            }
            // The increment steps over the value, so it is not gathered as a file name as well.
            request.className = args[++i];
        } else {
            rest.push_back(arg);
        }
    }
    // Unknown switches land in rest too, so an extra "--foo" beside both names makes three and
    // brings the usage line.
    if (rest.size() != 2 || request.className.empty()) {
        error = kBrowserSaveDiagramUsage;
        return false;
    }
    request.file = rest[0];
    request.database = rest[1];
    return true;
}

// Edits args in place: "--screenshot a.png --class TFoo db.Q4R" leaves just db.Q4R for the caller
// to open. On an error, args keeps its old content.
bool TakeBrowserScreenshotRequest(std::vector<std::string>& args, TBrowserScreenshotRequest& request,
                                  std::string& error) {
    if (args.empty() || args.front() != "--screenshot") return true;
    if (args.size() < 2) {
        error = kBrowserScreenshotUsage;
        return false;
    }
    request.file = args[1];
    std::vector<std::string> rest;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--page" || arg == "--class" || arg == "--window" || arg == "--search") {
            if (i + 1 >= args.size()) {
                error = "VessaroBrowser: " + arg + " needs a value";
                return false;
            }
            // The test above admits four switches, so the last branch can only be "--search". A
            // repeated switch overwrites its earlier value.
            std::string& value = arg == "--page"    ? request.page
                                 : arg == "--class" ? request.className
                                 : arg == "--window" ? request.window
                                                     : request.searchText;
            value = args[++i];
            if (arg == "--window" && value != "search" && value != "inspector" && value != "statistics" &&
                value != "about") {
                error = "VessaroBrowser: --window takes search, inspector, statistics or about, not " + value;
                return false;
            }
        } else {
            rest.push_back(arg);
        }
    }
    // No name left over is fine: the picture then shows the window without a database.
    if (rest.size() > 1) {
        error = kBrowserScreenshotUsage;
        return false;
    }
    args = rest;
    return true;
}

int RunVessaroBrowser(int& argc, char** argv, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    TBrowserScreenshotRequest screenshot;
    std::string error;
    TBrowserSaveDiagramRequest saveDiagram;
    if (!TakeBrowserSaveDiagramRequest(args, saveDiagram, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // Comes before the display check, since the diagram is drawn offscreen and also works where no
    // display exists.
    if (!saveDiagram.file.empty()) return SaveBrowserDiagram(argc, argv, saveDiagram);
    if (!TakeBrowserScreenshotRequest(args, screenshot, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!HasAnyDisplay()) {
        std::fprintf(stderr, "%s\n", kBrowserNoDisplayMessage);
        return 2;
    }

    // The application first: it sets the numbers' locale back to "C".
    auto application = MakeApplication(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kBrowserApplicationTitle));
    SetProgramIcon(ProgramDirectory(), "VessaroBrowser");
    InstallFoundationWindows();
    // A picture is taken without anybody to answer a window.
    if (!screenshot.file.empty()) SetUIHost(nullptr);
    InstallFrameworkWindows();

    // Locals are destroyed in reverse order: the window goes before the settings it was given, and
    // both before the application, which must outlive its widgets.
    TVessaroBrowserSettings settings(RegistryStore());
    TBrowserMainWindow window(settings);
    window.Start();
    window.show();
    // Draws the window before the database is opened, so it is already up while Connect works.
    LetPaint();

    // Only the first argument counts: the main program passes the database.
    bool opened = true;
    // A failed open does not end the run: the interactive window stays up, and a picture is still
    // taken.
    if (!args.empty()) opened = window.Connect(args.front());

    // The interactive run ends here with the message loop's code; opened matters only for
    // pictures.
    if (screenshot.file.empty()) return QApplication::exec();

    // A class or page that is not found is reported on standard error, but the picture is still
    // taken and the exit code does not change.
    if (!screenshot.className.empty() && !window.ShowClassWithoutTopic(screenshot.className))
        std::fprintf(stderr, "VessaroBrowser: no class %s in the database\n", screenshot.className.c_str());
    if (!screenshot.page.empty() && !window.ShowPage(QString::fromStdString(screenshot.page)))
        std::fprintf(stderr, "VessaroBrowser: no page %s\n", screenshot.page.c_str());
    window.RefreshFromModel();
    LetPaint();
    // The main window is brought up to date first, then the requested window is opened and given
    // its own rounds of events before it is grabbed.
    QWidget* shown = screenshot.window.empty() ? &window : OpenBrowserWindow(window, screenshot);
    LetPaint();
    if (!shown->grab().save(QString::fromStdString(screenshot.file), "PNG")) {
        std::fprintf(stderr, "VessaroBrowser: cannot write the picture %s\n", screenshot.file.c_str());
        return 1;
    }
    // Returns 1 when the named database did not open, even though the picture was written; without
    // a database, opened is still true and the result is 0.
    return opened ? 0 : 1;
}

}  // namespace vessaro
