// The selection window's model, the headless selector and the selection
// of a synchronisation.

#include "output/schemadocsync/table_selection.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/documents/document_tree.h"
#include "output/schemadocsync/schema_doc_elements.h"

namespace vessaro {

namespace {

// Turns the table names of two documents into a list of rows, lets a view mark them, and passes
// the marked names to the caller. SelectTablesForSynchronization builds the model, gives it to the
// installed view or to a local headless one, and asks about cancelling before it reads the
// selection. The installed view is a single pointer shared by the whole program. Show has to run
// before marking, since the marking methods only change rows that already exist.
constexpr int kSelectionTableDepth = 3;

// Returns a reference to the static pointer, so the setter assigns through the same function the
// getter reads.
IDBSchemaDocTableSelectorView*& InstalledView() {
    static IDBSchemaDocTableSelectorView* view = nullptr;
    return view;
}

std::vector<std::string> TableNames(IqsQ4RMLDocument& document) {
    std::vector<std::string> names;
    for (TSGML_element* table : ElementsSortedByName(*document.GetContainer(), "DBTable", kSelectionTableDepth))
        names.push_back(ItemNameOf(*table));
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& known : names)
        if (AnsiSameText(known, name)) return true;
    return false;
}

const char* BooleanText(bool value) { return value ? "True" : "False"; }

}  // namespace

TDBSchemaDocSyncSelectorModel::TDBSchemaDocSyncSelectorModel(IqsQ4RMLDocument& documentation,
                                                             IqsQ4RMLDocument& driverDocument)
    : documentation_(documentation), driverDocument_(driverDocument) {}

void TDBSchemaDocSyncSelectorModel::Show() {
    // A second call must not fill the rows again, which would list each table twice.
    if (shown_) return;
    shown_ = true;
    const std::vector<std::string> inDatabase = TableNames(driverDocument_);
    // A new documentation has no root element to search, so it counts as having no tables.
    const std::vector<std::string> documented =
        documentation_.GetRootElement() ? TableNames(documentation_) : std::vector<std::string>();
    std::vector<std::string> listed;
    const auto addRow = [&](const std::string& name, bool isInDatabase) {
        // Database names are added first, so a table found in both keeps the database's spelling:
        // "C" and a documented "c" give one row "C" with both columns "True".
        if (Contains(listed, name)) return;
        listed.push_back(name);
        rows_.push_back({"1", name, BooleanText(isInDatabase), BooleanText(Contains(documented, name))});
    };
    for (const std::string& name : inDatabase) addRow(name, true);
    for (const std::string& name : documented) addRow(name, false);
}

void TDBSchemaDocSyncSelectorModel::SetSync(int row, bool sync) {
    // Checked before the cast below, where a negative index would become a huge one. With four
    // rows, 0 to 3 pass.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        throw EListError("Row index out of bounds (" + std::to_string(row) + ")");
    rows_[static_cast<std::size_t>(row)].Sync = BooleanText(sync);
}

void TDBSchemaDocSyncSelectorModel::MarkAll() {
    for (TDBSchemaDocSyncRow& row : rows_) row.Sync = "True";
}

void TDBSchemaDocSyncSelectorModel::MarkNone() {
    for (TDBSchemaDocSyncRow& row : rows_) row.Sync = "False";
}

void TDBSchemaDocSyncSelectorModel::MarkCurrentlyDocumented() {
    // InDocumentation holds only "True" or "False", so this also replaces the initial "1" and
    // clears tables that only the database has.
    for (TDBSchemaDocSyncRow& row : rows_) row.Sync = row.InDocumentation;
}

std::vector<std::string> TDBSchemaDocSyncSelectorModel::SelectedTables() const {
    std::vector<std::string> selected;
    for (const TDBSchemaDocSyncRow& row : rows_)
        if (AnsiSameText(row.Sync, "True")) selected.push_back(row.Table);
    return selected;
}

void THeadlessTableSelectorView::ShowModal(TDBSchemaDocSyncSelectorModel& model) {
    model.Show();
    if (!selection_) {
        model.Cancel();
        return;
    }
    switch (selection_->Kind) {
        case THeadlessTableSelection::TKind::All:
            model.MarkAll();
            break;
        case THeadlessTableSelection::TKind::Documented:
            model.MarkCurrentlyDocumented();
            break;
        case THeadlessTableSelection::TKind::None:
            model.MarkNone();
            break;
        case THeadlessTableSelection::TKind::Tables: {
            // Cleared first, so that the list alone decides what is ticked.
            model.MarkNone();
            for (const std::string& name : selection_->Tables) {
                int found = -1;
                for (int i = 0; i < static_cast<int>(model.Rows().size()) && found < 0; ++i)
                    if (AnsiSameText(model.Rows()[static_cast<std::size_t>(i)].Table, name)) found = i;
                // Names earlier in the list are ticked by now, but the exception leaves before the
                // caller's result is touched.
                if (found < 0) throw Exception("There is no table named \"" + name + "\" to select.");
                model.SetSync(found, true);
            }
            break;
        }
    }
}

void SetDBSchemaDocTableSelectorView(IDBSchemaDocTableSelectorView* view) { InstalledView() = view; }

IDBSchemaDocTableSelectorView* GetDBSchemaDocTableSelectorView() { return InstalledView(); }

bool SelectTablesForSynchronization(IqsQ4RMLDocument& documentation, IqsQ4RMLDocument& driverDocument,
                                    TStringList& result) {
    TDBSchemaDocSyncSelectorModel model(documentation, driverDocument);
    THeadlessTableSelectorView headless;
    // The local selector has no selection and therefore cancels when no view is installed.
    IDBSchemaDocTableSelectorView* view = InstalledView() ? InstalledView() : &headless;
    view->ShowModal(model);
    if (model.Cancelled()) return false;
    // Appends in row order; entries already in the result stay.
    for (const std::string& name : model.SelectedTables()) result.Add(name);
    return true;
}

}  // namespace vessaro
