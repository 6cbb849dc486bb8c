#pragma once
// `VessaroBrowser` with a user: the Qt application, the browser's start-up
// in its order (the main window, the file named first on the command line,
// the message loop). With "--screenshot FILE [--page CAPTION] [--class
// NAME] [--window search|inspector|statistics|about] [--search TEXT]
// [DB.Q4R]" the window is painted over the headless host, written to FILE,
// and the program ends: 1 when the database did not open. With --window
// the picture is of that window: the search window with TEXT typed, the
// inspector on the class NAME, the statistics or the About box.
// With "--save-diagram OUT --class NAME [--horizontal] DB.Q4R" the class's
// inheritance diagram (vertical unless --horizontal) is drawn offscreen in
// the diagram box and saved by OUT's extension (".bmp", ".emf", ".wmf");
// the program ends with 0, or 1 and a message on standard error.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vessaro {

// When the arguments (without the program name) hold "--help" or
// "--version", writes the usage or the program's name and version to out
// and returns the exit code (0), before anything starts: no display is
// needed and no window opens. Otherwise writes nothing and returns nothing.
// "--help" wins when both are given.
std::optional<int> AnswerBrowserInformationSwitch(const std::vector<std::string>& args, std::ostream& out);

inline constexpr const char* kBrowserNoDisplayMessage =
    "VessaroBrowser: no display to open the main window on; list a database with: vessaro-tool browse lists FILE.Q4R";
inline constexpr const char* kBrowserScreenshotUsage =
    "VessaroBrowser: usage: VessaroBrowser --screenshot FILE [--page CAPTION] [--class NAME] "
    "[--window search|inspector|statistics|about] [--search TEXT] [DB.Q4R]";

// What a screenshot is asked for; file empty when none is.
struct TBrowserScreenshotRequest {
    std::string file;
    std::string page;
    std::string className;
    // "search", "inspector", "statistics" or "about"; empty: the main window.
    std::string window;
    std::string searchText;
};

inline constexpr const char* kBrowserSaveDiagramUsage =
    "VessaroBrowser: usage: VessaroBrowser --save-diagram OUT --class NAME [--horizontal] DB.Q4R";

// A diagram picture asked for on the command line; file empty when none is.
struct TBrowserSaveDiagramRequest {
    std::string file;
    std::string className;
    bool horizontal = false;
    std::string database;
};

// The request when args start with "--save-diagram"; false, with the
// reason in error, when it is not complete.
bool TakeBrowserSaveDiagramRequest(const std::vector<std::string>& args, TBrowserSaveDiagramRequest& request,
                                   std::string& error);

// Takes the screenshot's switches out of args (the arguments without the
// program's name). False, with the reason in error, when they are not
// complete.
bool TakeBrowserScreenshotRequest(std::vector<std::string>& args, TBrowserScreenshotRequest& request,
                                  std::string& error);

// Runs the program; argc and argv go to Qt, args are the arguments without
// the program name. Returns the exit code.
int RunVessaroBrowser(int& argc, char** argv, const std::vector<std::string>& args);

}  // namespace vessaro
