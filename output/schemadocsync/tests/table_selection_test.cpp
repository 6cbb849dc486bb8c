// The selection window's model: its rows, the marking buttons, closing,
// and the headless selector.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/documents/document_tree.h"
#include "foundation/markup/document_loading.h"
#include "output/schemadocsync/table_selection.h"
#include "output/schemadocsync/tests/schema_doc_sync_fixture.h"

namespace vessaro {
namespace {

using testing_support::SchemaDocSchema;
using testing_support::SchemaDocSyncTest;

// Checks the selection model on two small in-memory documents whose table names overlap in
// different letter case. Selected names are joined with "|" and rows are written as text lines, so
// that one comparison covers content and order. The later tests go through
// SelectTablesForSynchronization with no view, a headless one or a scripted one. The installed
// view is global, and the fixture's TearDown removes it after each test.
std::string Tables(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "|") + name;
    return text;
}

// These members are built before SetUp runs, so the schema is passed in directly and not taken
// from the lookup that SetUp installs.
struct TableSelection : SchemaDocSyncTest {
    // The database: b, C and a & z; the documentation: c, Old and A & Z.
    IntfPtr<IqsQ4RMLDocument> driver = LoadDocumentFromString(
        "<QSDatabaseSchemaDoc><DBTables><DBTable Name=\"b\"/><DBTable Name=\"C\"/>"
        "<DBTable Name=\"a &amp; z\"/></DBTables></QSDatabaseSchemaDoc>",
        SchemaDocSchema());
    IntfPtr<IqsQ4RMLDocument> documentation = LoadDocumentFromString(
        "<QSDatabaseSchemaDoc><DBTables><DBTable Name=\"Old\"/><DBTable Name=\"c\"/>"
        "<DBTable Name=\"A &amp; Z\"/></DBTables></QSDatabaseSchemaDoc>",
        SchemaDocSchema());
    // Declared after both documents because it keeps references to them.
    TDBSchemaDocSyncSelectorModel model{*documentation, *driver};

    std::string Rows() const {
        std::string text;
        for (const TDBSchemaDocSyncRow& row : model.Rows())
            text += row.Sync + " " + row.Table + " " + row.InDatabase + " " + row.InDocumentation + "\n";
        return text;
    }
};

TEST_F(TableSelection, RowsListTheDatabaseFirstThenWhatOnlyTheDocumentationHas) {
    model.Show();
    // The database's names come first, sorted without regard to case. The documented "c" and "A &
    // Z" match "C" and "a & z" and get no rows of their own, which leaves only "Old" to follow.
    EXPECT_EQ(Rows(),
              "1 a & z True True\n"
              "1 b True False\n"
              "1 C True True\n"
              "1 Old False True\n");
    model.Show();  // filled once
    EXPECT_EQ(model.Rows().size(), 4u);
    // "1" is neither ticked nor empty: nothing is selected yet.
    EXPECT_EQ(Tables(model.SelectedTables()), "");
}

TEST_F(TableSelection, ANewDocumentationListsTheDatabaseOnly) {
    // A document that was never given a root element, as for a file that does not exist yet.
    const IntfPtr<IqsQ4RMLDocument> empty(new TSGML_Document(SchemaDocSchema()));
    TDBSchemaDocSyncSelectorModel fresh(*empty, *driver);
    fresh.Show();
    ASSERT_EQ(fresh.Rows().size(), 3u);
    for (const TDBSchemaDocSyncRow& row : fresh.Rows()) EXPECT_EQ(row.InDocumentation, "False") << row.Table;
}

struct ButtonCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*press)(TDBSchemaDocSyncSelectorModel&);
    const char* selected;
};

// The rows are a & z, b, C and Old at indexes 0 to 3, and the expected names follow that order.
const ButtonCase kButtons[] = {
    {"All", [](TDBSchemaDocSyncSelectorModel& m) { m.MarkAll(); }, "a & z|b|C|Old"},
    {"None", [](TDBSchemaDocSyncSelectorModel& m) { m.MarkNone(); }, ""},
    {"Currently Documented Tables", [](TDBSchemaDocSyncSelectorModel& m) { m.MarkCurrentlyDocumented(); },
     "a & z|C|Old"},
    {"one row ticked, one cleared after All",
     [](TDBSchemaDocSyncSelectorModel& m) {
         // Everything is ticked first; clearing row 1 then takes out just "b".
         m.MarkAll();
         m.SetSync(1, false);
     },
     "a & z|C|Old"},
    {"one row ticked", [](TDBSchemaDocSyncSelectorModel& m) { m.SetSync(3, true); }, "Old"},
};

TEST_F(TableSelection, ButtonsMarkTheRows) {
    for (const ButtonCase& button : kButtons) {
        // A new model for each case, so marks do not carry over from the one before.
        TDBSchemaDocSyncSelectorModel fresh(*documentation, *driver);
        fresh.Show();
        button.press(fresh);
        EXPECT_EQ(Tables(fresh.SelectedTables()), button.selected) << button.what;
    }
    model.Show();
    // Four rows make 4 the first index out of range. Show has to come first, or the check would
    // pass on an empty list.
    EXPECT_THROW(model.SetSync(4, true), EListError);
}

TEST_F(TableSelection, TheHeadlessSelectorCancelsWithoutASelection) {
    TStringList result;
    EXPECT_FALSE(SelectTablesForSynchronization(*documentation, *driver, result));
    EXPECT_EQ(result.Count(), 0);
}

TEST_F(TableSelection, TheHeadlessSelectorMarksTheTablesItIsGiven) {
    THeadlessTableSelection selection;
    selection.Kind = THeadlessTableSelection::TKind::Tables;
    // Given in another order and letter case than the rows. The result below has row order and row
    // spelling, with "a & z" before "Old".
    selection.Tables = {"OLD", "A & Z"};
    THeadlessTableSelectorView view(selection);
    SetDBSchemaDocTableSelectorView(&view);
    TStringList result;
    // An entry already present shows that names are appended and the list is not cleared.
    result.Add("kept");
    ASSERT_TRUE(SelectTablesForSynchronization(*documentation, *driver, result));
    EXPECT_EQ(result.Text(), "kept\r\na & z\r\nOld\r\n");

    // The first view holds its own copy of the selection, so changing this one affects only the
    // view built next.
    selection.Tables = {"Nowhere"};
    THeadlessTableSelectorView unknown(selection);
    SetDBSchemaDocTableSelectorView(&unknown);
    try {
        SelectTablesForSynchronization(*documentation, *driver, result);
        ADD_FAILURE() << "an unknown table was selected";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "There is no table named \"Nowhere\" to select.");
    }
}

TEST_F(TableSelection, AnInstalledViewDecidesAndCancelWins) {
    struct ScriptedView : IDBSchemaDocTableSelectorView {
        bool cancel = false;
        void ShowModal(TDBSchemaDocSyncSelectorModel& m) override {
            m.Show();
            m.MarkAll();
            // Cancelling after everything is ticked shows that the marks no longer count.
            if (cancel) m.Cancel();
        }
    } view;
    SetDBSchemaDocTableSelectorView(&view);
    TStringList result;
    EXPECT_TRUE(SelectTablesForSynchronization(*documentation, *driver, result));
    // All four rows, including "Old", which the database lacks.
    EXPECT_EQ(result.Count(), 4);
    // The installed pointer still refers to this object, so changing the flag is enough for the
    // second call.
    view.cancel = true;
    TStringList none;
    EXPECT_FALSE(SelectTablesForSynchronization(*documentation, *driver, none));
    EXPECT_EQ(none.Count(), 0);
}

}  // namespace
}  // namespace vessaro
