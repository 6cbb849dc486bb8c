#pragma once
// What the browser's main window holds and does, without the window: its
// lists under their control names, opening a file into them (from the
// command line, the open dialog, the recent-file list, a dropped file or a
// reload when the file changed on disk), the column widths of the lists and
// the column-width edit. The window draws this model; the other windows it
// talks to (diagram views, search, class inspector, help displayer,
// statistics) and the recent-file list are reached through hooks.

#include <functional>
#include <string>
#include <vector>

#include "browser/list_controls.h"
#include "foundation/files/simple_document.h"

namespace vessaro {

class IqsStatusReporter;
class TL1OPascalSymbolTable;
class TVessaroBrowserSettings;
class TqsVessaroBrowser;

inline constexpr const char* kOpeningFailedText = "Exception raised during opening of Q4R file.\r\n\r\n";
inline constexpr const char* kWrongExtensionText =
    "Sorry, this application only supports loading files with the extension: '.Q4R'.";
// The range of the column-width up-down control.
inline constexpr int kMinColumnWidthPosition = 50;
inline constexpr int kMaxColumnWidthPosition = 1000;

struct TBrowserMainWindowHooks {
    // The table of the last opening is about to be freed: whoever keeps it
    // (help displayer, diagram box) lets go of it.
    std::function<void()> releaseTable;
    // The recent-file list: a file that opened is added, its path absolute.
    std::function<void(const std::string& fileName)> addRecentFile;
    // The painted diagram view shows nothing and is reset.
    std::function<void()> resetDiagramView;
    std::function<void()> refreshSearch;
    // The class inspector's table; null while none is open.
    std::function<void(TL1OPascalSymbolTable* table)> setInspectorTable;
    // The help file beside the database and the table its jumps look in.
    std::function<void(const std::string& helpFile, TL1OPascalSymbolTable& table)> setHelpFile;
    std::function<void(const std::string& libraryName, TL1OPascalSymbolTable& table)> computeStatistics;
};

class TBrowserMainWindowModel {
public:
    // Neither is owned; both outlive the model.
    TBrowserMainWindowModel(TqsVessaroBrowser& browser, TVessaroBrowserSettings& settings);
    TBrowserMainWindowModel(const TBrowserMainWindowModel&) = delete;
    TBrowserMainWindowModel& operator=(const TBrowserMainWindowModel&) = delete;

    TBrowserMainWindowHooks Hooks;
    // Told what is being opened; not owned, may be null.
    IqsStatusReporter* StatusReporter = nullptr;

    // The end of the window's creation: the column-width edit shows the
    // setting, the up-down control is enabled and the widths are applied.
    void Start();
    // Opens the file into the lists: true when it opened. The file is read
    // whole before anything of the open one is let go, so a failure shows
    // "Exception raised during opening of Q4R file." with the reason through
    // the user-interface host (a silent stop, which follows a message of its
    // own, shows nothing more) and leaves everything (lists, table, help
    // file, statistics, document, recent files) as it was.
    bool Connect(const std::string& fileName);
    // Columns of the lists from their widths: width div W, for the member
    // lists width div Round(W * 1.5); a width of 0 or less counts as 100.
    void ApplyColumnWidth(int width);
    // The column-width edit changed (acts only once Start ran): a text that
    // is no integer above 0 counts as 100; the setting takes the width.
    void ColumnWidthTextChanged(const std::string& text);
    void Resized();
    // The first of the dropped files opens when its extension is .Q4R (in
    // any case); another extension gets a message. True when it opened.
    bool FilesDropped(const std::vector<std::string>& files);
    // Reopens the document's file when it changed on disk since it was
    // opened; true when it reopened. A failed reload is tried again at the
    // next activation; a deleted file is no change.
    bool ApplicationActivate();

    // Enter or Space in a list is its double click, except in
    // lstInterfacesInUnit, lstClasses and lstInterfaces; true when it ran.
    bool ListKeyDown(TBrowserList& list, int key);
    // A right click in those lists selects the item under the mouse before
    // the popup menu opens; the item's index or -1.
    int ListRightMouseDown(TBrowserList& list, int x, int y);

    // Every list, in the order Connect clears them.
    std::vector<TBrowserList*> Lists();
    TBrowserList* FindList(const std::string& name);

    const Tqs_SimpleDocument& Document() const { return document_; }
    // The file the running (or last) Connect opens.
    const std::string& FileBeingOpened() const { return fileBeingOpened_; }
    const std::string& HelpFile() const { return helpFile_; }
    const std::string& LibraryName() const { return libraryName_; }
    bool ShowStatisticsEnabled() const { return showStatisticsEnabled_; }
    const std::string& ColumnWidthText() const { return columnWidthText_; }
    bool ColumnWidthUpDownEnabled() const { return upDownEnabled_; }
    int ColumnWidthPosition() const { return upDownPosition_; }

    // The "Units" page.
    TBrowserList lstUnits{"lstUnits", 0};
    TBrowserList lstClassesInUnit{"lstClassesInUnit", 2};
    TBrowserList lstPropertiesInClass{"lstPropertiesInClass", 2};
    TBrowserList lstMethodsInClass{"lstMethodsInClass", 2};
    TBrowserList lstEventsInClass{"lstEventsInClass", 0};
    TBrowserList lstInterfacesInUnit{"lstInterfacesInUnit", 2};
    TBrowserList lstPropertiesInInterface{"lstPropertiesInInterface", 0};
    TBrowserList lstMethodsInInterface{"lstMethodsInInterface", 0};
    TBrowserList lstEventsInInterface{"lstEventsInInterface", 0};
    TBrowserList lstRoutinesInUnit{"lstRoutinesInUnit", 2};
    // The "Inheritance diagrams" page.
    TBrowserList lstClasses{"lstClasses", 0};
    TBrowserList lstInterfaces{"lstInterfaces", 0};
    // The table-wide pages.
    TBrowserList lstAllRoutines{"lstAllRoutines", 3};
    TBrowserList lstAllInterfaces{"lstAllInterfaces", 3};
    TBrowserList lstAllTypes{"lstAllTypes", 3};
    TBrowserList lstAllClasses{"lstAllClasses", 3};
    TBrowserList lstAllProperties{"lstAllProperties", 3};
    TBrowserList lstAllMethods{"lstAllMethods", 3};
    TBrowserList lstAllEvents{"lstAllEvents", 3};
    TBrowserList lstAllVariables{"lstAllVariables", 3};
    TBrowserList lstAllConstants{"lstAllConstants", 3};
    TBrowserList lstAllResourceStrings{"lstAllResourceStrings", 3};

private:
    void FillLists(TL1OPascalSymbolTable& table);

    TqsVessaroBrowser& browser_;
    TVessaroBrowserSettings& settings_;
    Tqs_SimpleDocument document_;
    std::string fileBeingOpened_;
    std::string helpFile_;
    std::string libraryName_;
    bool showStatisticsEnabled_ = false;
    std::string columnWidthText_;
    bool upDownEnabled_ = false;
    int upDownPosition_ = kMinColumnWidthPosition;
};

}  // namespace vessaro
