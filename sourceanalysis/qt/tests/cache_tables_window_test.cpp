// The cache window over a fixture cache directory, driven through its
// widgets: the grid of parsed units, "Delete All Records", the page without
// provider, Refresh and Close.

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <string>

#include "foundation/tests/scratch_directory.h"
#include "gtest/gtest.h"
#include "sourceanalysis/qt/cache_tables_window.h"
#include "sourceanalysis/qt/install_windows.h"
#include "sourceanalysis/qt/sample_cache.h"

namespace vessaro {
namespace {

using TBrowser = TCacheTablesBrowser;

// Finds the column by its header, so the tests do not depend on the column order. A header that is
// not there gives an empty list, which fails a comparison with expected names.
QStringList ColumnTexts(QTableWidget* grid, const QString& header) {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == header)
            for (int r = 0; r < grid->rowCount(); ++r) texts << grid->item(r, c)->text();
    return texts;
}

// The members are made in this order because the cache needs the scratch path, and they are
// destroyed in reverse.
struct CacheTablesWindowTest : ::testing::Test {
    testing_support::ScratchDirectory scratch;
    TSampleCacheTables cache{scratch.Path() + "/cache"};
    TQtCacheTablesView view;

    TCacheTablesWindow& Shown() {
        view.Show(cache.Providers());
        return *view.Window();
    }
    // The window holds on to the cache's providers, so it goes before the members are destroyed.
    // After a close the pointer is null, and deleting null does nothing.
    ~CacheTablesWindowTest() override { delete view.Window(); }
};

TEST_F(CacheTablesWindowTest, TheParsedUnitsGridListsTheUnitsAndDeleteAllEmptiesIt) {
    TCacheTablesWindow& window = Shown();
    EXPECT_EQ(window.windowTitle(), "Browse Cache Tables");
    EXPECT_EQ(window.Pages()->tabText(TBrowser::kParsedDelphiUnits), "Parsed Delphi Units");
    QTableWidget* grid = window.Grid(TBrowser::kParsedDelphiUnits);
    EXPECT_EQ(ColumnTexts(grid, "Unitname"), QStringList({"SampleUnit", "Shapes", "Utils"}));
    EXPECT_EQ(window.TableNameText(TBrowser::kParsedDelphiUnits)->text(), "DelphiUnit.dat");
    EXPECT_EQ(window.DescriptionText(TBrowser::kParsedDelphiUnits)->text(), "CompiledDelphiUnits");

    // The grid pointer stays good across the clicks, since ShowPages refills the same widget.
    QTest::mouseClick(window.DeleteAllButton(), Qt::LeftButton);
    EXPECT_EQ(grid->rowCount(), 0);
    QTest::mouseClick(window.RefreshButton(), Qt::LeftButton);
    EXPECT_EQ(grid->rowCount(), 0);  // emptied in the file, not just on the screen
}

TEST_F(CacheTablesWindowTest, APageWithoutProviderReadsUnavailable) {
    TCacheTablesWindow& window = Shown();
    EXPECT_EQ(window.Pages()->tabText(TBrowser::kMergedDoc), "Merged Doc");
    for (QLabel* text : {window.DirectoryText(TBrowser::kMergedDoc), window.TableNameText(TBrowser::kMergedDoc),
                         window.DescriptionText(TBrowser::kMergedDoc)})
        EXPECT_EQ(text->text(), "...Unavailable...");
    EXPECT_EQ(window.Grid(TBrowser::kMergedDoc)->rowCount(), 0);
}

TEST_F(CacheTablesWindowTest, ShowingAgainReusesTheWindowAndCloseFreesIt) {
    TCacheTablesWindow* first = &Shown();
    // Minimizing first sends the second Show through its showNormal branch.
    first->showMinimized();
    EXPECT_EQ(&Shown(), first);
    EXPECT_FALSE(first->isMinimized());
    QTest::mouseClick(first->CloseButton(), Qt::LeftButton);
    // Closing only schedules the deletion, and no event loop runs here to carry it out, so the
    // pending deletions are delivered by hand. From then on the first pointer dangles, and only
    // the view's own pointer may be read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.Window(), nullptr);
}

}  // namespace
}  // namespace vessaro
