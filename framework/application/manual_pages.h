#pragma once
// The user's manual: short HTML pages the build lays beside each program in
// manual/ (resources/manual), opened by the programs' Help commands with the
// desktop's opener.

#include <string>
#include <vector>

namespace vessaro {

// The manual's folder beside the program.
inline constexpr const char* kManualFolder = "manual";
// What vessaro's Help > Help Topics (F1) opens: the manual's contents.
inline constexpr const char* kManualContentsPage = "index.html";
// What VessaroBrowser's Help > Help Topics (F1) opens.
inline constexpr const char* kManualBrowserPage = "browser.html";
// The pages F1 opens for the window or node it is pressed in.
inline constexpr const char* kManualGettingStartedPage = "getting-started.html";
inline constexpr const char* kManualProjectsPage = "projects-and-outputs.html";
inline constexpr const char* kManualBuildingPage = "building.html";
inline constexpr const char* kManualSettingsPage = "settings.html";
inline constexpr const char* kManualXMLEditorPage = "xml-editor.html";
// The Qt property (a page name) a window carries for F1 when nothing in it
// answers with help of its own.
inline constexpr const char* kManualPageProperty = "manualPage";

// Every page a Help command opens, so a test can check each is shipped.
const std::vector<std::string>& ManualPagesOpened();

// programDirectory/manual/page.
std::string ManualPagePath(const std::string& programDirectory, const std::string& page);

// Opens the page with the desktop's opener (ExecuteShellCommand). A page
// that is not there raises "The manual page <path> is missing; ..." rather
// than starting the opener on nothing.
void OpenManualPage(const std::string& programDirectory, const std::string& page);

}  // namespace vessaro
