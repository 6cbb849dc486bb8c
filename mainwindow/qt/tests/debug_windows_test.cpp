// The developer's windows reached from the program's widgets: each entry of
// the explorer's Debug group opens its window, and the Tools menu offers the
// command an add-in installed there (the image-list browser).

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <memory>

#include "framework/application/debug_viewers.h"
#include "framework/application/image_list_browser.h"
#include "framework/qt/debug_viewer_windows.h"
#include "framework/qt/install_viewers.h"
#include "mainwindow/qt/explorer_frame.h"
#include "mainwindow/qt/install_windows.h"
#include "mainwindow/qt/tests/main_window_fixture.h"
#include "mainwindow/tests/explorer_sample_fixture.h"
#include "sourceanalysis/cache/cache_tables_browser.h"
#include "sourceanalysis/cache_tables_action.h"

namespace vessaro {
namespace {

using testing_support::ExplorerSampleFixture;
using testing_support::MainWindowFixture;

// Reaches the windows by simulated mouse clicks, once on the list items of a TExplorerFrame built
// over the sample project and once on an item of the main window's Tools menu. A click's effect is
// read afterwards from accessors such as OpenActionBrowser, or from the counting cache view. Setup
// order matters: the debug actions go into the factory before the base fixture starts, and the
// windows and the view are installed before the frame is created. LetEventsRun makes several
// passes because handling one event can post further ones.
void LetEventsRun() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Counts the requests instead of opening a window, so a test can tell that the entry reached the
// view exactly once.
class TCountingCacheView final : public ICacheTablesView {
public:
    void Show(IqsDatasetProviderList&) override { ++shown; }
    int shown = 0;
};

class DebugGroup : public ExplorerSampleFixture {
protected:
    void SetUp() override {
        // The registry takes these when the fixture first asks it.
        RegisterDebugViewers(*factory);
        RegisterCacheTablesAction(*factory);
        ExplorerSampleFixture::SetUp();
        InstallMainWindowWindows();
        InstallFrameworkViewers();
        // The view is a member passed by address, so TearDown must take it out again before the
        // fixture is destroyed.
        SetCacheTablesView(&cacheView);
        frame = std::make_unique<TExplorerFrame>();
        frame->Logic().Initialize(IntfPtr<IInterface>(project.get()));
        frame->resize(900, 600);
        frame->show();
        LetEventsRun();
    }
    void TearDown() override {
        // The frame goes first, while the project it was initialized with and the installed
        // windows still exist.
        frame.reset();
        SetCacheTablesView(nullptr);
        InstallDebugViewerWindows(nullptr);
        ExplorerSampleFixture::TearDown();
    }
    // The group bar's "Debug" list.
    QListWidget* DebugList() const {
        QToolBox* bar = frame->GroupBar();
        // The group is found by its title, so its position in the bar may change. The answer is
        // null when there is no such group or its page isn't a list.
        for (int i = 0; i < bar->count(); ++i)
            if (bar->itemText(i) == QStringLiteral("Debug")) return qobject_cast<QListWidget*>(bar->widget(i));
        return nullptr;
    }
    // Opens the group and clicks its entry of that caption.
    void ClickEntry(const QString& caption) {
        QListWidget* list = DebugList();
        ASSERT_TRUE(list);
        // A tool box shows only its current page. The page must be shown and laid out before the
        // item's rectangle can be used for a click.
        frame->GroupBar()->setCurrentWidget(list);
        LetEventsRun();
        const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
        // Both a missing entry and a doubled caption stop here, before found[0] is read.
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        LetEventsRun();
    }

    TCountingCacheView cacheView;
    std::unique_ptr<TExplorerFrame> frame;
};

TEST_F(DebugGroup, EachEntryOpensItsWindow) {
    // The entries are captions, not the actions' identifiers.
    QListWidget* list = DebugList();
    ASSERT_TRUE(list);
    QStringList captions;
    for (int i = 0; i < list->count(); ++i) captions << list->item(i)->text();
    for (const char* identifier : {"showcomponentsviewer", "actionviewer", "ImageListViewer", "showcachetables"})
        EXPECT_FALSE(captions.contains(QString::fromLatin1(identifier))) << captions.join(", ").toStdString();
    // The components viewer is modal: it is looked at and closed inside its loop.
    QString modalTitle;
    QTimer watch;
    // The click below doesn't return until the modal window has closed, so the window has to be
    // handled from inside its own event loop. The timer looks every 10 ms, notes the title and
    // closes it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modalTitle = modal->windowTitle();
            modal->close();
        }
    });
    watch.start(10);
    ClickEntry(QStringLiteral("Components Viewer..."));
    // Stopped before the next entries, so that it can't close a later window. If no modal window
    // came up, the title is still empty and the comparison fails.
    watch.stop();
    EXPECT_EQ(modalTitle, QStringLiteral("Q4XComponentsViewer"));

    ClickEntry(QStringLiteral("Action Browser..."));
    // The accessor is asserted before it is dereferenced, since a click without effect leaves no
    // window to return.
    ASSERT_TRUE(OpenActionBrowser());
    EXPECT_TRUE(OpenActionBrowser()->isVisible());
    EXPECT_GT(OpenActionBrowser()->Grid()->topLevelItemCount(), 0);
    OpenActionBrowser()->close();

    ClickEntry(QStringLiteral("Image List Viewer..."));
    ASSERT_TRUE(OpenImageListViewer());
    EXPECT_TRUE(OpenImageListViewer()->isVisible());
    OpenImageListViewer()->close();

    ClickEntry(QStringLiteral("Cache Tables..."));
    EXPECT_EQ(cacheView.shown, 1);
    LetEventsRun();
}

class ToolsMenu : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        InstallFrameworkViewers();
    }
    void TearDown() override {
        InstallDebugViewerWindows(nullptr);
        MainWindowFixture::TearDown();
    }
};

TEST_F(ToolsMenu, OffersTheImageListBrowserItsAddInInstalledAndOpensIt) {
    const IntfPtr<TqsImageListBrowserAddIn> browser(new TqsImageListBrowserAddIn);
    // The add-in is installed only after the fixture's SetUp, so the menu has to take up a command
    // that arrives late.
    app->RegisterInternalAddIn(kMiscAddInsCategory, IntfPtr<IInterface>(static_cast<IqsComponent*>(browser.get())))
        ->SetInstalled(true);
    QMenu* tools = window->ToolsMenu();
    ASSERT_TRUE(tools);
    // popup returns at once, where exec would block the test. The menu must be showing before
    // actionGeometry gives a place to click.
    tools->popup(window->mapToGlobal(QPoint(0, 0)));
    LetEventsRun();
    QAction* item = nullptr;
    for (QAction* action : tools->actions())
        if (action->text() == QStringLiteral("ImageList Browser...")) item = action;
    ASSERT_TRUE(item);
    // Its own picture, merged into the menu images, not the one of the
    // window's command at that index (Exit).
    ASSERT_FALSE(item->icon().isNull());
    // QIcon has no comparison of its own, so both icons are rendered at 16 by 16 and compared as
    // images, pixel by pixel.
    const QImage picture = item->icon().pixmap(16, 16).toImage();
    for (QAction* command : window->FileMenu()->actions())
        if (!command->icon().isNull())
            EXPECT_NE(picture, command->icon().pixmap(16, 16).toImage()) << command->text().toStdString();
    QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(item).center());
    LetEventsRun();
    ASSERT_TRUE(OpenImageListBrowser());
    EXPECT_TRUE(OpenImageListBrowser()->isVisible());
    EXPECT_EQ(OpenImageListBrowser()->Lists()->count(), 2);
    OpenImageListBrowser()->close();
    LetEventsRun();
}

}  // namespace
}  // namespace vessaro
