#pragma once
// The logic of the cache window "Browse Cache Tables", a developer's window:
// four pages over the cache tables, each with the table's directory, name
// and description and a grid of its records; Refresh fills them again, the
// page of parsed units can empty its table. A page whose provider the list
// lacks reads "...Unavailable...". A program with windows installs the view
// that draws it; ShowCacheTablesDiagnostics shows it.

#include <string>
#include <vector>

#include "sourceanalysis/cache/dataset_providers.h"

namespace vessaro {

struct TCacheTablesPage {
    std::string caption;
    // The provider the page asks for; empty for a page that is never filled.
    std::string providerName;
    std::string databaseDirectory;
    std::string tableName;
    std::string description;
    // Whether the provider gave a table; the grid is empty otherwise.
    bool available = false;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

class TCacheTablesBrowser {
public:
    static constexpr const char* kCaption = "Browse Cache Tables";
    static constexpr const char* kUnavailable = "...Unavailable...";
    static constexpr const char* kDirectoryLabel = "DatabaseDirectory";
    static constexpr const char* kTableNameLabel = "Tablename";
    static constexpr const char* kCloseButton = "Close";
    static constexpr const char* kRefreshButton = "Refresh";
    static constexpr const char* kRefreshUnitButton = "RefreshUnit";
    static constexpr const char* kDeleteAllButton = "Delete All Records";
    enum TPage { kCompiledUnitDocs, kParsedDelphiUnits, kMergedLibraries, kMergedDoc };

    // The list must outlive the browser.
    explicit TCacheTablesBrowser(IqsDatasetProviderList& providers);

    const std::vector<TCacheTablesPage>& Pages() const { return pages_; }
    // Asks the list for the pages' tables and reads their records.
    void Refresh();
    // The "RefreshUnit" button: the not-implemented notice, then a silent stop.
    [[noreturn]] void RefreshUnit();
    // Empties the table of parsed units and shows it again; nothing without it.
    void DeleteAllRecords();

private:
    void Fill(TCacheTablesPage& page, const std::vector<std::string>& shownFields);

    IqsDatasetProviderList& providers_;
    std::vector<TCacheTablesPage> pages_;
};

// Shows the window (made on first use, restored when minimized) and fills it.
class ICacheTablesView {
public:
    virtual ~ICacheTablesView() = default;
    virtual void Show(IqsDatasetProviderList& providers) = 0;
};

// The view the window is shown with (not owned); nullptr shows nothing.
void SetCacheTablesView(ICacheTablesView* view);
ICacheTablesView* GetCacheTablesView();
// Shows the window over the program's provider list.
void ShowCacheTablesDiagnostics();

}  // namespace vessaro
