/*
 * Fills the pages of the cache window with text read from the provider list, and keeps the view
 * that draws them. Refresh and DeleteAllRecords both go through Fill, which resets a page, asks
 * its provider for the table and copies the records out. The pages thus hold copies and show later
 * changes to a table only after another fill.
 */
#include "sourceanalysis/cache/cache_tables_browser.h"

#include "foundation/host/dialogs.h"
#include "sourceanalysis/cache/cache_field_text.h"
#include "sourceanalysis/cache/cache_table_providers.h"

namespace vessaro {

namespace {

// What the grid of parsed units shows, in this order.
const std::vector<std::string>& ParsedUnitFields() {
    static const std::vector<std::string> fields = {"ID",       "Unitname",  "Filename",       "SourceDateAtParse",
                                                    "ParseDate", "Interface", "Implementation", "DocComments"};
    return fields;
}

// Returns a reference to the pointer, so that SetCacheTablesView and GetCacheTablesView work on
// the same variable.
ICacheTablesView*& InstalledView() {
    static ICacheTablesView* view = nullptr;
    return view;
}

}  // namespace

// The order must follow TPage, whose values are used as indexes into pages_.
TCacheTablesBrowser::TCacheTablesBrowser(IqsDatasetProviderList& providers) : providers_(providers) {
    pages_ = {{"CompiledUnitDocs", "BinaryUnitDoc"},
              {"Parsed Delphi Units", "DelphiUnit"},
              {"Merged Libraries", ""},
              {"Merged Doc", "SummaryAndCategoryInfo"}};
}

void TCacheTablesBrowser::Refresh() {
    // An empty field list stands for all fields.
    for (TCacheTablesPage& page : pages_)
        Fill(page, &page == &pages_[kParsedDelphiUnits] ? ParsedUnitFields() : std::vector<std::string>{});
}

void TCacheTablesBrowser::Fill(TCacheTablesPage& page, const std::vector<std::string>& shownFields) {
    page.available = false;
    page.columns.clear();
    page.rows.clear();
    if (page.providerName.empty()) return;
    const ProvidedDataset dataset = providers_.GetDataset(page.providerName, "");
    if (!dataset) {
        page.databaseDirectory = page.tableName = page.description = kUnavailable;
        return;
    }
    CacheTable& table = *dataset.get();
    page.available = true;
    page.databaseDirectory = table.Directory();
    page.tableName = table.TableName();
    // Null for a table without a built-in layout; the page then has no description.
    const CacheTableDef* definition = FindCacheTableDef(table.StoredTableName());
    page.description = definition ? definition->description : "";
    const std::vector<std::string>& fields = table.FieldNames();
    // The fields shown, by their place in the records.
    std::vector<std::size_t> shown;
    if (shownFields.empty())
        for (std::size_t i = 0; i < fields.size(); ++i) shown.push_back(i);
    // The outer loop runs over the requested names, so these set the column order, and a name the
    // table lacks is skipped. For the units table the places are 0, 1, 2, 4, 5, 7, 8, 9, leaving
    // out DelphiVersion and ParseInputs.
    for (const std::string& name : shownFields)
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == name) shown.push_back(i);
    for (std::size_t i : shown) page.columns.push_back(fields[i]);
    for (const std::vector<TqsSqliteValue>& record : table.ReadAllRecords()) {
        std::vector<std::string> row;
        // Dates are stored as plain integers, so the value alone does not tell that it is one.
        for (std::size_t i : shown) row.push_back(CacheFieldText(record[i], IsCacheDateField(definition, fields[i])));
        page.rows.push_back(std::move(row));
    }
}

void TCacheTablesBrowser::RefreshUnit() { ShowNotImplemented("TfrmCacheTables.btnRefreshUnitClick"); }

void TCacheTablesBrowser::DeleteAllRecords() {
    TCacheTablesPage& page = pages_[kParsedDelphiUnits];
    const ProvidedDataset dataset = providers_.GetDataset(page.providerName, "");
    if (!dataset) return;
    dataset->EmptyTable();
    // Reads the emptied table again, which keeps the column headings and leaves no rows.
    Fill(page, ParsedUnitFields());
}

void SetCacheTablesView(ICacheTablesView* view) { InstalledView() = view; }

ICacheTablesView* GetCacheTablesView() { return InstalledView(); }

// Without a view the provider list is not even asked for.
void ShowCacheTablesDiagnostics() {
    if (ICacheTablesView* view = InstalledView()) view->Show(GetDatasetProviderList());
}

}  // namespace vessaro
