// The table selection of a schema-doc synchronisation, driven through its
// window: untouched rows select nothing, the marking buttons, a click on a
// Sync box, OK, Cancel and the close box.

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "foundation/markup/document_loading.h"
#include "gtest/gtest.h"
#include "output/qt/table_selector_dialog.h"
#include "output/schemadocs/tests/schema_doc_schema.h"

namespace vessaro {
namespace {

using testing_support::SchemaDocSchema;
using TDialog = TTableSelectorDialog;

// The names match whatever their case, so the six entries make four rows: b, C and Orders from the
// database, then Old, which only the documentation has.
struct TableSelectorTest : ::testing::Test {
    // The database: b, C and Orders; the documentation: c, Old and orders.
    IntfPtr<IqsQ4RMLDocument> driver = LoadDocumentFromString(
        "<QSDatabaseSchemaDoc><DBTables><DBTable Name=\"b\"/><DBTable Name=\"C\"/>"
        "<DBTable Name=\"Orders\"/></DBTables></QSDatabaseSchemaDoc>",
        SchemaDocSchema());
    IntfPtr<IqsQ4RMLDocument> documentation = LoadDocumentFromString(
        "<QSDatabaseSchemaDoc><DBTables><DBTable Name=\"Old\"/><DBTable Name=\"c\"/>"
        "<DBTable Name=\"orders\"/></DBTables></QSDatabaseSchemaDoc>",
        SchemaDocSchema());
    TQtTableSelectorView view;
    TStringList result;
    bool ran = false;

    // The view is installed by address and belongs to this fixture. The destructor's body runs
    // before the members are destroyed, so the pointer is taken back while the view still exists.
    TableSelectorTest() { SetDBSchemaDocTableSelectorView(&view); }
    ~TableSelectorTest() override { SetDBSchemaDocTableSelectorView(nullptr); }

    // Runs the selection with the script inside the window's modal loop; a
    // window the script leaves open is closed by force and fails.
    bool Select(const std::function<void(TDialog&)>& script) {
        // Queued before the selection starts, because that call does not return until the window
        // closes; the timer fires inside the window's modal loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            ran = true;
            script(*dialog);
            // An ASSERT that fails in the script returns from the script only, with the window
            // still up. done(0) ends the loop without passing through reject(), so the model is
            // not cancelled; the added failure is what marks the test.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the selection window stayed open";
                dialog->done(0);
            }
        });
        // True when the window ended with OK or the close box, false after Cancel; the chosen
        // names arrive in result.
        return SelectTablesForSynchronization(*documentation, *driver, result);
    }

    std::vector<std::string> Result() const {
        std::vector<std::string> names;
        for (int i = 0; i < result.Count(); ++i) names.push_back(result[i]);
        return names;
    }
};

// The check state of each row's box in that column, as "x" ticked, "-"
// empty and "?" half filled.
std::string Boxes(QTreeWidget* grid, int column) {
    std::string boxes;
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        const Qt::CheckState state = grid->topLevelItem(i)->checkState(column);
        boxes += state == Qt::Checked ? 'x' : state == Qt::Unchecked ? '-' : '?';
    }
    return boxes;
}

// The click has to hit the box itself, since elsewhere in the cell it would merely select the row.
// The box begins one pixel past the style's margin: with a margin of 2 and an indicator 13 wide,
// the click lands 3 + 6 = 9 pixels from the row's left edge. The rows have no root decoration that
// would shift it.
void ClickSyncBox(QTreeWidget* grid, int row) {
    const QRect cell = grid->visualItemRect(grid->topLevelItem(row));
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int indicator = grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + margin + indicator / 2, cell.center().y()));
}

TEST_F(TableSelectorTest, UntouchedRowsSelectNothing) {
    EXPECT_TRUE(Select([](TDialog& dialog) {
        QTreeWidget* grid = dialog.Grid();
        // Old stands first in the documentation but last here, after the tables of the database.
        ASSERT_EQ(grid->topLevelItemCount(), 4);
        EXPECT_EQ(grid->topLevelItem(0)->text(TDialog::kTable), "b");
        EXPECT_EQ(grid->topLevelItem(3)->text(TDialog::kTable), "Old");
        // Half-filled boxes count as not chosen, so OK returns true with an empty result.
        EXPECT_EQ(Boxes(grid, TDialog::kSync), "????");
        EXPECT_EQ(Boxes(grid, TDialog::kInDatabase), "xxx-");
        EXPECT_EQ(Boxes(grid, TDialog::kInDocumentation), "-xxx");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Result().empty());
}

TEST_F(TableSelectorTest, CurrentlyDocumentedTablesMarksExactlyTheDocumentedOnes) {
    EXPECT_TRUE(Select([](TDialog& dialog) {
        // Everything is ticked first, so the next button has to untick b as well as leave the
        // documented rows ticked.
        QTest::mouseClick(dialog.AllButton(), Qt::LeftButton);
        EXPECT_EQ(Boxes(dialog.Grid(), TDialog::kSync), "xxxx");
        QTest::mouseClick(dialog.DocumentedButton(), Qt::LeftButton);
        EXPECT_EQ(Boxes(dialog.Grid(), TDialog::kSync), "-xxx");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    }));
    // Tables found on both sides come back in the database's spelling, "C" and "Orders", not "c"
    // and "orders".
    EXPECT_EQ(Result(), (std::vector<std::string>{"C", "Orders", "Old"}));
}

TEST_F(TableSelectorTest, TheCloseBoxCountsAsOk) {
    EXPECT_TRUE(Select([](TDialog& dialog) {
        QTest::mouseClick(dialog.NoneButton(), Qt::LeftButton);
        ClickSyncBox(dialog.Grid(), 2);
        EXPECT_EQ(Boxes(dialog.Grid(), TDialog::kSync), "--x-");
        dialog.close();
    }));
    EXPECT_EQ(Result(), std::vector<std::string>{"Orders"});
}

TEST_F(TableSelectorTest, CancelSelectsNothing) {
    EXPECT_FALSE(Select([](TDialog& dialog) {
        // With every row ticked, the empty result below can come only from the cancel, not from a
        // lack of chosen rows.
        QTest::mouseClick(dialog.AllButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }));
    EXPECT_TRUE(Result().empty());
}

}  // namespace
}  // namespace vessaro
