#pragma once
// Selecting the tables of a synchronisation: the selection window's logic
// as a model (rows, the three marking buttons, closing) and the view that
// shows it modally. A program with windows installs its view; without one
// the headless selector answers, which takes a selection from its caller
// and otherwise cancels.

#include <optional>
#include <string>
#include <vector>

namespace vessaro {

class IqsQ4RMLDocument;
class TStringList;

// One row of the window; the check columns hold "True" (ticked) or "False"
// (empty). Sync starts as "1", which is neither: a row counts as selected
// only once it is marked "True".
struct TDBSchemaDocSyncRow {
    std::string Sync;
    std::string Table;
    std::string InDatabase;
    std::string InDocumentation;
};

class TDBSchemaDocSyncSelectorModel {
public:
    static constexpr const char* kCaption = "Selecting tables for synchronization";
    static constexpr const char* kSyncColumn = "Sync";
    static constexpr const char* kTableColumn = "Table";
    static constexpr const char* kInDatabaseColumn = "In Database";
    static constexpr const char* kInDocumentationColumn = "Currently In Documentation";
    static constexpr const char* kMarkGroup = "Mark for synchronization";
    static constexpr const char* kDocumentedButton = "Currently Documented Tables";
    static constexpr const char* kAllButton = "All";
    static constexpr const char* kNoneButton = "None";

    // The documents are not owned and must outlive the model; the
    // documentation may have no root element.
    TDBSchemaDocSyncSelectorModel(IqsQ4RMLDocument& documentation, IqsQ4RMLDocument& driverDocument);

    // Fills the rows the first time it is called: the database's tables in
    // name order, then the documented tables the database lacks.
    void Show();
    const std::vector<TDBSchemaDocSyncRow>& Rows() const { return rows_; }
    // Ticks or clears one row's Sync box (an index out of range raises).
    void SetSync(int row, bool sync);
    // The buttons.
    void MarkAll();
    void MarkNone();
    void MarkCurrentlyDocumented();
    // Cancel ends the window without a result; any other close (OK, the
    // close box) ends it with OK.
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    // The tables whose Sync is "True", in row order.
    std::vector<std::string> SelectedTables() const;

private:
    IqsQ4RMLDocument& documentation_;
    IqsQ4RMLDocument& driverDocument_;
    std::vector<TDBSchemaDocSyncRow> rows_;
    bool shown_ = false;
    bool cancelled_ = false;
};

// Shows the window modally: calls Show, lets the user mark rows, and
// returns when the window is closed (Cancel for cancelling).
class IDBSchemaDocTableSelectorView {
public:
    virtual ~IDBSchemaDocTableSelectorView() = default;
    virtual void ShowModal(TDBSchemaDocSyncSelectorModel& model) = 0;
};

// What the headless selector does: press one of the buttons, or mark the
// tables of a list (names ignoring case; a name without a row raises).
struct THeadlessTableSelection {
    enum class TKind { All, Documented, None, Tables };
    TKind Kind = TKind::None;
    std::vector<std::string> Tables;
};

class THeadlessTableSelectorView final : public IDBSchemaDocTableSelectorView {
public:
    // Without a selection the window is cancelled.
    explicit THeadlessTableSelectorView(std::optional<THeadlessTableSelection> selection = std::nullopt)
        : selection_(std::move(selection)) {}
    void ShowModal(TDBSchemaDocSyncSelectorModel& model) override;

private:
    std::optional<THeadlessTableSelection> selection_;
};

// The view windows are shown with (not owned); nil brings the headless
// selector back, which cancels.
void SetDBSchemaDocTableSelectorView(IDBSchemaDocTableSelectorView* view);
IDBSchemaDocTableSelectorView* GetDBSchemaDocTableSelectorView();

// Shows the window over the two documents with the installed view; true
// when it ended with OK, the selected names then appended to result.
bool SelectTablesForSynchronization(IqsQ4RMLDocument& documentation, IqsQ4RMLDocument& driverDocument,
                                    TStringList& result);

}  // namespace vessaro
