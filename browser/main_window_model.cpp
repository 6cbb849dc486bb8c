// The browser's main window without the window.

#include "browser/main_window_model.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <new>

#include "browser/browser_settings.h"
#include "browser/list_box_routines.h"
#include "browser/vessaro_browser.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/files/file_names.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database.h"

namespace vessaro {

namespace {

// Opens a database file and spreads its symbol table over the main window's lists. Connect does
// the opening, also for dropped files and for reloads: it reads the new file first, then empties
// the lists, lets the holders of the old table go through the hooks, adopts the new database and
// fills the lists again. The column width lives in the settings; Start, a resize and the width
// edit turn it into column counts through ApplyColumnWidth.
void Append(TBrowserList& target, const TStringList& source) {
    for (int i = 0; i < source.Count(); ++i) target.Items().Add(source[i], source.Objects(i));
}

// A hook nobody set is skipped; calling an empty std::function would throw std::bad_function_call.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

// The status text for as long as the opening runs.
class OpeningStatus {
public:
    OpeningStatus(IqsStatusReporter* reporter, const std::string& fileName) : reporter_(reporter) {
        if (reporter_) reporter_->SetStatusText("Opening " + fileName);
    }
    // The destructor clears the text, so the early returns of a failed opening clear it too.
    ~OpeningStatus() {
        if (reporter_) reporter_->SetStatusText({});
    }
    OpeningStatus(const OpeningStatus&) = delete;
    OpeningStatus& operator=(const OpeningStatus&) = delete;

private:
    IqsStatusReporter* reporter_;
};

// The recent-file list keeps a file however the program was started.
std::string AbsoluteFileName(const std::string& fileName) {
    // With the error code the call reports failure instead of throwing, and the name is then kept
    // as given. Otherwise "." and ".." are folded: /data/x/../a.q4r becomes /data/a.q4r.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, failed);
    return failed ? fileName : absolute.lexically_normal().string();
}

void ShowOpeningFailure(const std::string& reason) {
    UIHost().MessageBox(DialogKind::Information, kOpeningFailedText + reason, DialogButtons::Ok);
}

}  // namespace

TBrowserMainWindowModel::TBrowserMainWindowModel(TqsVessaroBrowser& browser, TVessaroBrowserSettings& settings)
    : browser_(browser), settings_(settings) {}

// The pointers lead to members of the model and are good only as long as it lives.
std::vector<TBrowserList*> TBrowserMainWindowModel::Lists() {
    return {&lstUnits,          &lstClasses,          &lstInterfaces,           &lstAllInterfaces,
            &lstAllClasses,     &lstAllRoutines,      &lstAllProperties,        &lstAllMethods,
            &lstAllEvents,      &lstAllTypes,         &lstAllVariables,         &lstAllConstants,
            &lstAllResourceStrings, &lstInterfacesInUnit, &lstClassesInUnit,    &lstRoutinesInUnit,
            &lstMethodsInClass, &lstPropertiesInClass, &lstEventsInClass,       &lstPropertiesInInterface,
            &lstMethodsInInterface, &lstEventsInInterface};
}

// The name must match in case too; an unknown name gives null.
TBrowserList* TBrowserMainWindowModel::FindList(const std::string& name) {
    for (TBrowserList* list : Lists())
        if (list->Name() == name) return list;
    return nullptr;
}

void TBrowserMainWindowModel::Start() {
    columnWidthText_ = std::to_string(settings_.ColumnWidth);
    upDownEnabled_ = true;
    ApplyColumnWidth(settings_.ColumnWidth);
}

bool TBrowserMainWindowModel::Connect(const std::string& fileName) {
    fileBeingOpened_ = fileName;
    TL1OPascalSymbolTable* table = nullptr;
    {
        WaitCursorScope wait;
        OpeningStatus status(StatusReporter, fileName);
        // Taken before the read: a stamp taken afterwards could hide a write that came in between.
        const TFileStamp readStamp = CurrentFileStamp(fileName);
        // The new file is opened whole beside the old one, which stays as it
        // was when the opening fails.
        std::unique_ptr<TL1Vessaro_RunTimeDatabase> opened;
        // The EAbort handler comes first, so a silent stop ends there and does not reach the
        // handlers that show a message.
        try {
            opened = browser_.Open(fileName);
        } catch (const EAbort&) {
            return false;
        } catch (const Exception& e) {
            ShowOpeningFailure(e.Message());
            return false;
        } catch (const std::bad_alloc&) {
            ShowOpeningFailure("Out of memory.");
            return false;
        } catch (const std::exception& e) {
            ShowOpeningFailure(e.what());
            return false;
        }

        // The member lists of an interface belong to the old file too.
        for (TBrowserList* list : Lists()) list->Clear();
        Call(Hooks.addRecentFile, AbsoluteFileName(fileName));
        Call(Hooks.resetDiagramView);
        Call(Hooks.refreshSearch);
        // The inspector and the other holders must drop the old table before Adopt replaces the
        // database it belongs to.
        Call(Hooks.setInspectorTable, nullptr);
        Call(Hooks.releaseTable);
        browser_.Adopt(std::move(opened));
        table = browser_.GetSymbolTable();

        FillLists(*table);
        // A file lib.q4r gets the help file lib.HLP in the same folder.
        helpFile_ = ChangeFileExt(fileName, ".HLP");
        Call(Hooks.setHelpFile, helpFile_, *table);
        document_.SetFileNameAsRead(fileName, readStamp);
        libraryName_ = ExtractFileNameOnly(fileName);
        Call(Hooks.computeStatistics, libraryName_, *table);
        showStatisticsEnabled_ = true;
    }
    // The search is refreshed a second time because the first call saw emptied lists. By now the
    // wait cursor and the status text have ended with their block.
    Call(Hooks.refreshSearch);
    Call(Hooks.setInspectorTable, table);
    return true;
}

void TBrowserMainWindowModel::FillLists(TL1OPascalSymbolTable& table) {
    Append(lstClasses, table.Classes());
    Append(lstInterfaces, table.Interfaces());
    Append(lstAllClasses, table.Classes());
    Append(lstAllInterfaces, table.Interfaces());
    Append(lstAllTypes, table.OtherTypes());
    Append(lstAllVariables, table.Variables());
    Append(lstAllConstants, table.Constants());
    Append(lstAllResourceStrings, table.ResourceStrings());
    // These texts come from the browser, not from the table, and carry the unit's name, which the
    // list's double click splits off again. The browser must have adopted the new database by now.
    browser_.AddRoutineNamesWithUnits(lstAllRoutines.Items());
    // The member lists carry their information bytes, no entries.
    Append(lstAllProperties, table.AllProperties());
    Append(lstAllMethods, table.AllMethods());
    Append(lstAllEvents, table.AllEvents());
    Append(lstUnits, table.Units());
}

void TBrowserMainWindowModel::ApplyColumnWidth(int width) {
    const int w = UsableColumnWidth(width);
    // Integer division: a list 640 wide with w 200 gets 3 columns, one 150 wide gets 0, which
    // ItemAtPoint treats as a single column.
    for (TBrowserList* list : {&lstClassesInUnit, &lstRoutinesInUnit, &lstPropertiesInClass, &lstMethodsInClass,
                               &lstEventsInClass, &lstAllClasses, &lstAllRoutines})
        list->Columns = list->Width / w;
    // Their entries carry the owner's name too. Halves go to the even
    // neighbour.
    const double wide = std::nearbyint(w * 1.5);
    // With w 103 the product 154.5 becomes 154, and a list 640 wide gets 4 columns.
    for (TBrowserList* list : {&lstAllProperties, &lstAllMethods, &lstAllEvents})
        list->Columns = static_cast<int>(list->Width / wide);
    // The clamp holds just the control's position in its range; the setting itself stays as it is.
    upDownPosition_ = std::clamp<int>(settings_.ColumnWidth, kMinColumnWidthPosition, kMaxColumnWidthPosition);
}

void TBrowserMainWindowModel::ColumnWidthTextChanged(const std::string& text) {
    columnWidthText_ = text;
    // Until Start has run, the text is kept but the setting is not touched, so filling the edit
    // during creation can't overwrite the saved width.
    if (!upDownEnabled_) return;
    int width = 0;
    if (!TryStrToInt(text, width)) width = kFallbackColumnWidth;
    // The edit keeps what was typed while the setting takes the corrected number: "-5" stays as
    // text and 100 is stored.
    width = UsableColumnWidth(width);
    settings_.ColumnWidth = width;
    ApplyColumnWidth(width);
}

void TBrowserMainWindowModel::Resized() { ApplyColumnWidth(settings_.ColumnWidth); }

bool TBrowserMainWindowModel::FilesDropped(const std::vector<std::string>& files) {
    if (files.empty()) return false;
    if (UpperCase(ExtractFileExtWithoutDot(files.front())) != "Q4R") {
        UIHost().MessageBox(DialogKind::Information, kWrongExtensionText, DialogButtons::Ok);
        return false;
    }
    return Connect(files.front());
}

namespace {

bool TakesKeysAndClicks(const TBrowserMainWindowModel& model, const TBrowserList& list) {
    // The lists are told apart by address, not by name, so the argument must be the model's own
    // list.
    return &list != &model.lstInterfacesInUnit && &list != &model.lstClasses && &list != &model.lstInterfaces;
}

}  // namespace

bool TBrowserMainWindowModel::ListKeyDown(TBrowserList& list, int key) {
    // For an excluded list the key routine isn't called at all, and the result is false.
    return TakesKeysAndClicks(*this, list) && L0InvokeListBoxDblClickOnEnterOrSpace(list, key);
}

int TBrowserMainWindowModel::ListRightMouseDown(TBrowserList& list, int x, int y) {
    return TakesKeysAndClicks(*this, list) ? SelectListItemAtPoint(list, x, y) : -1;
}

bool TBrowserMainWindowModel::ApplicationActivate() {
    if (!document_.IsChangedOnDisk()) return false;
    // A failed reload keeps the old stamp, so the next activation tries again.
    return Connect(document_.FileName());
}

}  // namespace vessaro
