/*
 * Drives a real browser main window through simulated mouse, keyboard, drop and action input and
 * checks what its lists, diagram, caption, settings and registry hold afterwards. One sample
 * database is written for the whole suite, while the window, its settings, its scratch directory
 * and its scripted host are made anew for each test. Messages and file dialogs go to the scripted
 * host, so a test announces them before the input that brings them up, and the teardown fails if
 * the host has noted a problem. External programs are replaced by small shell scripts written into
 * the scratch directory.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/list_box_routines.h"
#include "browser/qt/diagram_box_widget.h"
#include "browser/qt/diagram_widget.h"
#include "browser/qt/help_reader_wait.h"
#include "browser/qt/list_widget.h"
#include "browser/qt/main_window.h"
#include "browser/tests/sample_database.h"
#include "foundation/files/processes.h"
#include "foundation/host/scripted_host.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/registry.h"
#include "platform/registry_store.h"
#include "sourceanalysis/diagram/tree_diagram.h"

using namespace vessaro;
using testing_support::ScratchDirectory;

namespace {

// Cuts the tail off the test data path to reach the source root: "/src/browser/qt/tests/data"
// gives "/src". If the variable is unset the path is just "data", which lacks the tail, and the
// relative "../../.." is used instead.
std::string MainWindowSourceRoot() {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    std::string path = data ? data : "data";
    const std::string own = "/browser/qt/tests/data";
    const size_t at = path.rfind(own);
    return at == std::string::npos ? std::string("../../..") : path.substr(0, at);
}

// Joins the entries with a bar, so that "A" and "B" give "A|B" and an empty list gives an empty
// string. Callers look for a name with find, which also matches inside a longer entry.
std::string Items(const TBrowserList& list) {
    std::string text;
    for (int i = 0; i < list.Items().Count(); ++i) text += (i ? "|" : "") + list.Items()[i];
    return text;
}

// A file that cannot be opened gives an empty vector, so a comparison with the expected lines
// fails in the ordinary way.
std::vector<std::string> ReadLines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The Python of the stand-in that grows: the system's, which starts at once,
// else the first in PATH.
std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

}  // namespace

// The static part holds the database, which is written once because the tests just read it or copy
// it. Whatever a test may change belongs to the instance and starts fresh.
class BrowserWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The directory has to exist before the next statement, since Database() reads its path
        // through sample_.
        sample_ = new ScratchDirectory;
        ASSERT_EQ(browser_tests::WriteSampleLibraryDatabase(MainWindowSourceRoot() + "/samples/SampleLib",
                                                           sample_->File("cache"), Database()),
                  4);
    }
    static void TearDownTestSuite() {
        delete sample_;
        sample_ = nullptr;
    }
    // Lies in the directory shared by the suite. A test that needs other files beside the database
    // copies it into its own scratch_ first, so that the next test does not find them.
    static std::string Database() { return sample_->File("SampleLib.q4r"); }

    void SetUp() override {
        // The window's placement and recent files go to a registry of the
        // test's own.
        setenv("XDG_CONFIG_HOME", scratch_.File("config").c_str(), 1);
        // Set before the window exists, so that a message shown during its construction or start
        // already reaches the scripted host.
        SetUIHost(&host_);
        // The window is built on a reference to these settings, so they are made before it and, in
        // TearDown, released after it.
        settings_ = std::make_unique<TVessaroBrowserSettings>(RegistryStore());
        window_ = std::make_unique<TBrowserMainWindow>(*settings_);
        window_->Start();
        window_->show();
        // Mouse input needs a window that is laid out and on the screen; a failure here ends the
        // set-up and the test body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    // The window goes while its settings and host are still in place. The opener is put back
    // because some tests point it at a script in their scratch directory, and it would outlast
    // them. The call to front() in the last line is evaluated only when the list of problems is
    // not empty.
    void TearDown() override {
        window_.reset();
        settings_.reset();
        SetUIHost(nullptr);
        SetDocumentOpener("xdg-open");
        EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
    }

    TBrowserListWidget& List(const std::string& name) { return *window_->ListWidget(name); }
    // A double click on the item with the text, as the user does it.
    void DoubleClick(const std::string& list, const QString& text) {
        TBrowserListWidget& widget = List(list);
        // Exactly one match is required, as with duplicates the click could land on another item
        // than the test means. The assertion leaves just this helper, so the caller goes on to its
        // own checks.
        const QList<QListWidgetItem*> found = widget.findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        widget.scrollToItem(found.front());
        // Taken after the scrolling, because the rectangle is in viewport coordinates and moves
        // with the scroll position.
        const QPoint centre = widget.visualItemRect(found.front()).center();
        QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, centre);
    }

    // Static, so it outlives the single tests; SetUpTestSuite makes it and TearDownTestSuite
    // deletes it.
    static ScratchDirectory* sample_;
    ScratchDirectory scratch_;
    ScriptedUserInterfaceHost host_;
    std::unique_ptr<TVessaroBrowserSettings> settings_;
    std::unique_ptr<TBrowserMainWindow> window_;
};

ScratchDirectory* BrowserWindow::sample_ = nullptr;

// A null locale argument asks for the current setting without changing it. QApplication takes the
// locale of the environment on Unix, where the decimal sign may be a comma, so the numeric part
// has to be set back to "C" afterwards.
TEST_F(BrowserWindow, NumbersUseThePointAfterStartUp) { EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C"); }

// Run by the check browser_qt.PlacementAtScaleTwo with QT_SCALE_FACTOR=2 on a
// screen of 1200 by 800 (2400 by 1600 device pixels); the window is at least
// about 950 wide.
TEST_F(BrowserWindow, PlacementAtScaleTwoIsKeptInDevicePixelsAndOnTheScreen) {
    // The numbers below hold for a ratio of 2 only, so at another scale the test is skipped.
    if (window_->devicePixelRatio() != 2) GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2";
    const QRect area = window_->screen()->availableGeometry();
    const auto remake = [&] {
        window_ = std::make_unique<TBrowserMainWindow>(*settings_);
        window_->Start();
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    };
    const auto restoreFrom = [&](int left, int top, int width, int height) {
        // The old window goes before the registry is written, so that nothing it stores on its way
        // out can replace these values; remake() then builds a window that reads them.
        window_.reset();
        TL1Registry registry;
        EXPECT_TRUE(registry.OpenKey(kBrowserPlacementKey, true));
        registry.WriteInteger("Left", left);
        registry.WriteInteger("Top", top);
        registry.WriteInteger("Width", width);
        registry.WriteInteger("Height", height);
        registry.WriteBool("Maximized", false);
        remake();
        return window_->geometry();
    };
    // Saved in device pixels (at scale 1 they are the window's own), it
    // comes back at the same place and size on the screen.
    EXPECT_EQ(restoreFrom(200, 120, 2000, 1000), QRect(100, 60, 1000, 500));
    // A placement larger than the screen is cut to it and kept on it.
    restoreFrom(area.width() * 2 - 20, area.height(), area.width() * 3, area.height() * 3);
    // With the whole 1200 by 800 screen available, the values written are 2380, 800, 3600 and
    // 2400, which ask for a window at 1190, 400 of 1800 by 1200. The frame geometry is compared,
    // so the title bar and borders have to fit as well.
    const QRect large = window_->frameGeometry();
    EXPECT_TRUE(area.contains(large)) << large.x() << "," << large.y() << " " << large.width() << "x"
                                      << large.height() << " in " << area.width() << "x" << area.height();
    // What the window writes on closing is in device pixels too.
    window_->setGeometry(20, 10, 1010, 520);
    // Lets the pending move and resize events arrive before the window closes and stores its
    // placement.
    QApplication::processEvents();
    window_->close();
    window_.reset();
    TL1Registry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kBrowserPlacementKey));
    // Twice the geometry set above: 20 and 10 become 40 and 20, and 1010 by 520 becomes 2020 by
    // 1040.
    EXPECT_EQ(registry.ReadInteger("Left"), 40);
    EXPECT_EQ(registry.ReadInteger("Top"), 20);
    EXPECT_EQ(registry.ReadInteger("Width"), 2020);
    EXPECT_EQ(registry.ReadInteger("Height"), 1040);
    // Closes the circle: the values the window wrote itself, halved again on reading, have to give
    // the same geometry without a drift.
    remake();
    EXPECT_EQ(window_->geometry(), QRect(20, 10, 1010, 520));
}

TEST_F(BrowserWindow, ADoubleClickOnAClassShowsItsUnitMembersAndDiagram) {
    ASSERT_TRUE(window_->Connect(Database()));
    ASSERT_TRUE(window_->ShowPage(QStringLiteral("Classes")));
    // No HTML output lies beside the database: the jump says so.
    host_.ExpectMessage(
        "There is no help page for IDH_Class_TSmplGroup beside SampleLib.q4r. Build a plain HTML output of the "
        "project to jump to its topics.");
    // QTest delivers the clicks before it returns, so the jump and its message happen inside this
    // call and the message has to be announced first.
    DoubleClick("lstAllClasses", QStringLiteral("TSmplGroup"));

    TBrowserMainWindowModel& model = window_->Model();
    // The selection is kept twice, in the model's list and in the widget that shows it. Both are
    // checked, since one could change without the other.
    EXPECT_EQ(GetSelectedListItemText(model.lstUnits), "SmplGroups");
    EXPECT_EQ(List("lstUnits").currentItem()->text(), QStringLiteral("SmplGroups"));
    EXPECT_EQ(List("lstClassesInUnit").currentItem()->text(), QStringLiteral("TSmplGroup"));
    EXPECT_NE(Items(model.lstPropertiesInClass).find("Alignment"), std::string::npos);
    EXPECT_NE(Items(model.lstMethodsInClass).find("Join"), std::string::npos);
    EXPECT_NE(Items(model.lstEventsInClass).find("OnJoin"), std::string::npos);
    EXPECT_EQ(List("lstMethodsInClass").count(), model.lstMethodsInClass.Items().Count());

    // The diagram in the painted view on its hidden page: TPersistent,
    // TSmplShape, TSmplGroup, painted navy on white with the class outlined.
    TBrowserDiagramWidget& view = *window_->DiagramView();
    ASSERT_NE(view.Diagram(), nullptr);
    const TqsTreeDiagramNode* root = view.Diagram()->Root();
    EXPECT_EQ(root->GetName(), "TPersistent");
    const TqsTreeDiagramNode* shape = FindDiagramNode(view.Diagram()->Root(), "TSmplShape");
    ASSERT_NE(shape, nullptr);
    // The only child of TPersistent has to be the node found by name, which shows that the tree
    // holds the line of ancestors and no other branches at this level.
    EXPECT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->GetChild(0), shape);
    EXPECT_NE(FindDiagramNode(shape->GetChild(0), "TSmplGroup"), nullptr);
    const TqsTreeDiagramNode* group = FindDiagramNode(view.Diagram()->Root(), "TSmplGroup");
    const QImage& picture = view.Picture();
    // Three sample points tell the parts of the drawing apart: 2 pixels inside the box corner is
    // navy, 5 pixels left of the box at half its height is the red outline of the chosen class,
    // and the corner of the picture is the background.
    EXPECT_EQ(picture.pixelColor(group->Left + 2, group->Top + 2), QColor(0, 0, 0x80));
    EXPECT_EQ(picture.pixelColor(group->Left - 5, group->CentreY()), QColor(0xFF, 0, 0));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));

    // The zoom combo zooms the diagram box: at "200 %" it is at least twice
    // the drawing.
    ASSERT_TRUE(window_->ShowPage(QStringLiteral("Inheritance diagrams")));
    auto* zoom = window_->findChild<QComboBox*>(QStringLiteral("cboZoom"));
    ASSERT_NE(zoom, nullptr);
    zoom->setFocus();
    // Two steps down from the starting entry reach "200 %". The keys go through the combo box as a
    // user's would, so its change handling runs too.
    QTest::keyClick(zoom, Qt::Key_Down);
    QTest::keyClick(zoom, Qt::Key_Down);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("200 %"));
    TDCDiagramBox& box = window_->DiagramBox()->Box();
    EXPECT_EQ(box.Scale(), 200);
    EXPECT_GE(window_->DiagramBox()->width(), 2 * box.CalcExtent().Right);
    // The painted view has a zoom of its own, which the combo box must leave at 100 while the
    // scale of the diagram box goes to 200.
    EXPECT_EQ(view.Zoom(), 100);
}

TEST_F(BrowserWindow, ADoubleClickOnAMemberOpensItsPageOnce) {
    // A plain-HTML output beside a copy of the database.
    std::filesystem::copy_file(Database(), scratch_.File("SampleLib.q4r"));
    std::filesystem::create_directory(scratch_.File("html"));
    // Only the page of the member is written. The class has none, which is why the double click on
    // it below still brings the message.
    const std::string page = scratch_.Write("html/IDH_TSmplGroup_Area.htm", "<html>Area</html>");
    const std::string record = scratch_.File("opened.txt");
    // The script writes its arguments to a ".part" file and then renames it. The loop below waits
    // for the final name, so it cannot see the record before its line is complete.
    const std::string opener =
        scratch_.Write("opener.sh", "#!/bin/sh\necho \"$@\" >> " + record + ".part\nmv " + record + ".part " + record + "\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    SetDocumentOpener(opener);
    ASSERT_TRUE(window_->Connect(scratch_.File("SampleLib.q4r")));
    host_.ExpectMessage(
        "There is no help page for IDH_Class_TSmplGroup beside SampleLib.q4r. Build a plain HTML output of the "
        "project to jump to its topics.");
    DoubleClick("lstAllClasses", QStringLiteral("TSmplGroup"));
    ASSERT_TRUE(window_->ShowPage(QStringLiteral("Units")));
    // Brings the first tab to the front, so that the click on the methods list does not depend on
    // which tab was open.
    window_->findChild<QTabWidget*>(QStringLiteral("UnitTabs"))->setCurrentIndex(0);
    DoubleClick("lstMethodsInClass", QStringLiteral("Area"));
    // The opener runs detached: its record comes on its own time.
    for (int i = 0; i < 2000 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait ends after 2000 rounds of 10 milliseconds, about 20 seconds. If no record has come
    // by then, ReadLines gives an empty vector and the comparison fails instead of hanging.
    EXPECT_EQ(ReadLines(record), std::vector<std::string>{page});
}

TEST_F(BrowserWindow, HelpTopicsOpensTheBrowsersPageOfTheManual) {
    // The directory does not exist yet. The manual is created under the same path between the two
    // triggers, so the second one succeeds only if the page is looked up anew each time.
    window_->SetProgramDirectory(scratch_.File("program"));
    QAction* topics = window_->findChild<QAction*>(QStringLiteral("mniHelpTopics"));
    ASSERT_NE(topics, nullptr);
    EXPECT_EQ(topics->shortcut(), QKeySequence(Qt::Key_F1));
    // Without the manual beside the program the user is told which page is missing.
    host_.ExpectMessage("The manual page " + scratch_.File("program/manual/browser.html") +
                        " is missing: the manual lies in the folder manual beside the program.");
    topics->trigger();

    std::filesystem::create_directories(scratch_.File("program/manual"));
    const std::string page = scratch_.Write("program/manual/browser.html", "<html>The browser</html>");
    const std::string record = scratch_.File("opened.txt");
    const std::string opener =
        scratch_.Write("opener.sh", "#!/bin/sh\necho \"$@\" > " + record + ".part\nmv " + record + ".part " + record + "\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    SetDocumentOpener(opener);
    topics->trigger();
    // The opener runs detached: its record comes on its own time.
    for (int i = 0; i < 2000 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadLines(record), std::vector<std::string>{page});
}

TEST_F(BrowserWindow, ADroppedHelpFileGetsTheExtensionBox) {
    host_.ExpectMessage(kWrongExtensionText);
    window_->DropFiles({QString::fromStdString(scratch_.Write("SampleLib.hlp", "x"))});
    // An empty file name shows that the refused file did not become the open document.
    EXPECT_TRUE(window_->Model().Document().FileName().empty());
    // A database dropped in lower case opens.
    window_->DropFiles({QString::fromStdString(Database())});
    EXPECT_EQ(window_->Model().Document().FileName(), Database());
    EXPECT_GT(List("lstUnits").count(), 0);
}

TEST_F(BrowserWindow, TheUpDownChangesTheWidthAndTheColumnsFollow) {
    ASSERT_TRUE(window_->Connect(Database()));
    ASSERT_TRUE(window_->ShowPage(QStringLiteral("Classes")));
    // Lets the layout of the newly shown page settle, since the viewport width read below is the
    // base of the column counts.
    QApplication::processEvents();
    TBrowserListWidget& classes = List("lstAllClasses");
    auto* upDown = window_->findChild<QSpinBox*>(QStringLiteral("udNumClassesColumns"));
    auto* edit = window_->findChild<QLineEdit*>(QStringLiteral("txtNumClassesColumns"));
    ASSERT_TRUE(upDown && edit);
    EXPECT_EQ(edit->text(), QStringLiteral("150"));
    const int width = classes.viewport()->width();
    // The setting is a wished width and the count is the whole number of columns that fit: a
    // viewport of 950 pixels gives 6 columns at 150, 7 at 130 and 9 at 100.
    EXPECT_EQ(classes.List().Columns, width / 150);
    upDown->setFocus();
    QTest::keyClick(upDown, Qt::Key_Down);
    // Each key press takes 10 off, so the two lead from 150 over 140 to 130.
    QTest::keyClick(upDown, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("130"));
    EXPECT_EQ(settings_->ColumnWidth, 130);
    EXPECT_EQ(classes.List().Columns, width / 130);
    // The columns share the full width instead of leaving a rest: 950 pixels in 7 columns make
    // cells of 135, not 130.
    EXPECT_EQ(classes.gridSize().width(), width / (width / 130));
    // Letters count as 100.
    edit->setFocus();
    edit->selectAll();
    // The typed letters replace the selected "130", and the setting follows without Enter or a
    // change of focus.
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(settings_->ColumnWidth, 100);
    EXPECT_EQ(classes.List().Columns, width / 100);
}

TEST_F(BrowserWindow, AFailedOpeningShowsItsBoxAndKeepsTheLibraryBefore) {
    ASSERT_TRUE(window_->Connect(Database()));
    host_.ExpectMessage(
        "There is no help page for IDH_Class_TSmplShape beside SampleLib.q4r. Build a plain HTML output of the "
        "project to jump to its topics.");
    // Builds the diagram whose survival is checked after the failed opening.
    DoubleClick("lstAllClasses", QStringLiteral("TSmplShape"));
    const int units = List("lstUnits").count();
    ASSERT_GT(units, 0);
    const TqsTreeDiagram* diagram = window_->DiagramView()->Diagram();
    ASSERT_NE(diagram, nullptr);
    const std::string notes = scratch_.Write("Notes.Q4R", "notes, no database");
    {
        // The box's reason comes from the storage layer; its start is ours.
        SetUIHost(nullptr);
        HeadlessHost().SetOutput(nullptr);
        EXPECT_FALSE(window_->Connect(notes));
        SetUIHost(&host_);
        // A search backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves the reason after it open.
        EXPECT_EQ(HeadlessHost().Shown().back().rfind(kOpeningFailedText, 0), 0u);
    }
    // The library before stays, whole: lists, diagram, jumps; the failed
    // file is no recent file.
    EXPECT_EQ(List("lstUnits").count(), units);
    // The same pointer, not just an equal tree: the failed opening must not have rebuilt the
    // diagram.
    EXPECT_EQ(window_->DiagramView()->Diagram(), diagram);
    EXPECT_NE(window_->HelpDisplayer().SymbolTable(), nullptr);
    EXPECT_EQ(window_->RecentFiles().Files().front(), Database());
    host_.ExpectMessage(
        "There is no help page for IDH_Class_TSmplGroup beside SampleLib.q4r. Build a plain HTML output of the "
        "project to jump to its topics.");
    // Works on the symbol table of the library before, so the jump shows that the table can still
    // be used and not only that it is there.
    DoubleClick("lstAllClasses", QStringLiteral("TSmplGroup"));
    ASSERT_TRUE(window_->Connect(Database()));
    EXPECT_EQ(List("lstUnits").count(), units);
}

TEST_F(BrowserWindow, TheCaptionNamesTheOpenFileWithItsOutputAndAFailedOpeningKeepsIt) {
    EXPECT_EQ(window_->windowTitle().toStdString(), "Vessaro Browser");
    // Two outputs of one project write databases of one name, each in the
    // output's folder.
    for (const char* output : {"HTML", "CHM"}) {
        std::filesystem::create_directory(scratch_.File(output));
        // The two files have the same name and content, so only the folder in brackets can tell
        // the captions apart.
        std::filesystem::copy_file(Database(), scratch_.File(std::string(output) + "/SampleLib.q4r"));
    }
    ASSERT_TRUE(window_->Connect(scratch_.File("HTML/SampleLib.q4r")));
    EXPECT_EQ(window_->windowTitle().toStdString(), "SampleLib.q4r (HTML) - Vessaro Browser");
    ASSERT_TRUE(window_->Connect(scratch_.File("CHM/SampleLib.q4r")));
    EXPECT_EQ(window_->windowTitle().toStdString(), "SampleLib.q4r (CHM) - Vessaro Browser");
    const std::string notes = scratch_.Write("Notes.Q4R", "notes, no database");
    SetUIHost(nullptr);
    HeadlessHost().SetOutput(nullptr);
    // The headless host takes the message here because its text ends in a reason this test does
    // not spell out; the scripted host is put back right after.
    EXPECT_FALSE(window_->Connect(notes));
    SetUIHost(&host_);
    EXPECT_EQ(window_->windowTitle().toStdString(), "SampleLib.q4r (CHM) - Vessaro Browser");
}

TEST_F(BrowserWindow, CtrlOOpensADatabaseAndCtrlQEnds) {
    window_->activateWindow();
    // Keyboard shortcuts are matched only in the active window, so the key presses below would
    // otherwise have no effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    host_.ExpectDialog("Open", true, Database());
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window_->Model().Document().FileName(), Database());
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q closes the window but the fixture still owns the object, so it can be asked whether
    // it is visible.
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(BrowserWindow, AJumpIntoAHelpFileKeepsTheWindowAnsweringAndEndsOnEscapeOrAtTheLimit) {
    // An HTML Help output: its help file beside the database, read by
    // stand-ins for chmls that never end or grow without end.
    std::filesystem::copy_file(Database(), scratch_.File("SampleLib.q4r"));
    scratch_.Write("SampleLib.chm", "help file");
    window_->HelpTarget().SetPageCache(scratch_.File("cache"));
    ASSERT_TRUE(window_->Connect(scratch_.File("SampleLib.q4r")));
    // Asks for 64 blocks of 64 MiB, 4 GiB in all. The blocks are never written to, so they use up
    // address space and hardly any memory. When the limit refuses one, the script ends with the
    // code 3 that the expected message names. The exec replaces the shell, so the started process
    // is the one that grows.
    const std::string grows =
        "exec " + Python() + " -c '\n"
        "import mmap, sys\n"
        "try:\n"
        "    kept = [mmap.mmap(-1, 64 << 20) for i in range(64)]\n"
        "except (MemoryError, OSError):\n"
        "    sys.exit(3)\n"
        "' \"$@\"\n";
    struct Case {
        const char* name;
        std::string script;
        std::chrono::milliseconds limit;
        bool escape;
        std::string reason;  // empty: no message
    };
    // Each case leaves one way to end early: the 60 second limit lies well beyond the 20 second
    // sleep, so in the first case only Escape can stop the reader, and in the second the limit of
    // 1 second comes long before the sleep is over.
    const Case cases[] = {
        {"Escape", "exec sleep 20\n", std::chrono::seconds(60), true, ""},
        {"time limit", "exec sleep 20\n", std::chrono::seconds(1), false, "chmls ran longer than 1 second and was stopped"},
        {"address-space limit", grows, std::chrono::seconds(60), false, "chmls failed with the exit code 3"},
    };
    for (const Case& c : cases) {
        const std::string reader = scratch_.Write("chmls", "#!/bin/sh\n" + c.script);
        std::filesystem::permissions(reader, std::filesystem::perms::owner_all);
        // Only the program and the time are replaced. The address-space limit keeps its default,
        // and the growing script relies on it.
        THelpFileReaderLimits limits;
        limits.program = reader;
        limits.time = c.limit;
        window_->HelpTarget().SetReaderLimits(limits);
        if (!c.reason.empty())
            host_.ExpectMessage("The page IDH_Class_TSmplGroup.htm could not be read out of SampleLib.chm: " + c.reason +
                                ".");
        // What the window does while the jump waits: its timers run, the
        // busy dialog shows, and Escape there stops the reader.
        bool dialogShown = false;
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // The timer can fire before the dialog is made or shown, so both are checked on each
            // tick.
            QProgressDialog* dialog = window_->HelpReaderWait().Dialog();
            if (!dialog || !dialog->isVisible()) return;
            dialogShown = true;
            EXPECT_EQ(dialog->labelText().toStdString(), "Reading the pages of SampleLib.chm...") << c.name;
            if (c.escape) QTest::keyClick(dialog, Qt::Key_Escape);
        });
        timer.start();
        // Returns only when the reader has ended. The timer handler above runs meanwhile, which is
        // possible only if the waiting jump keeps handling events.
        DoubleClick("lstAllClasses", QStringLiteral("TSmplGroup"));
        timer.stop();
        // The reader that runs on is waited for with the window answering.
        if (c.script == "exec sleep 20\n") EXPECT_TRUE(dialogShown) << c.name;
        EXPECT_EQ(window_->HelpReaderWait().Dialog(), nullptr) << c.name;
        EXPECT_FALSE(window_->HelpReaderWait().Waiting()) << c.name;
    }
}

TEST_F(BrowserWindow, TheDefaultSizeShowsEveryPageTabWholeAtTheFontAndTwiceIt) {
    // The font belongs to the application and not to the window, so it is kept here and set back
    // at the end for the tests that follow.
    const QFont font = QApplication::font();
    for (const int scale : {1, 2}) {
        QFont scaled = font;
        scaled.setPointSizeF(font.pointSizeF() * scale);
        QApplication::setFont(scaled);
        // Built after the font is set, so that the default size is worked out from the scaled
        // font.
        window_ = std::make_unique<TBrowserMainWindow>(*settings_);
        window_->Start();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(window_->Connect(Database()));
        // A tab that is cut off or needs scrolling has a rectangle reaching beyond the bar, which
        // the containment check below catches.
        const QTabBar* bar = window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << scale << " " << bar->tabText(i).toStdString();
    }
    QApplication::setFont(font);
}

TEST_F(BrowserWindow, TheOpenButtonOpensTheDatabaseTheDialogGives) {
    // A build writes ".q4r": the dialog's filter shows it in any case.
    const QString filter = QString::fromUtf8(kBrowserOpenFilter).section(QLatin1Char('|'), 1);
    // The converted pattern is anchored to the whole name and is case sensitive by default, so the
    // filter itself has to allow both cases of the letters.
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(filter));
    for (const char* name : {"SampleLib.q4r", "SampleLib.Q4R", "SampleLib.Q4r"})
        EXPECT_TRUE(pattern.match(QString::fromLatin1(name)).hasMatch()) << name;
    EXPECT_FALSE(pattern.match(QStringLiteral("SampleLib.hlp")).hasMatch());

    host_.ExpectDialog("Open", true, Database());
    auto* open = window_->findChild<QAction*>(QStringLiteral("cmdConnect"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_EQ(window_->Model().Document().FileName(), Database());
    EXPECT_EQ(window_->RecentFiles().Files().front(), Database());
}

TEST_F(BrowserWindow, ARightClickSelectsTheItemUnderTheMouseExceptOnTheDiagramPage) {
    ASSERT_TRUE(window_->Connect(Database()));
    const auto rightClick = [this](const std::string& list, const QString& text) {
        TBrowserListWidget& widget = List(list);
        // value(0) gives null when nothing is found, which the assertion reports before the item
        // is used.
        QListWidgetItem* item = widget.findItems(text, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << text.toStdString();
        QTest::mousePress(widget.viewport(), Qt::RightButton, {}, widget.visualItemRect(item).center());
    };
    ASSERT_TRUE(window_->ShowPage(QStringLiteral("Classes")));
    rightClick("lstAllClasses", QStringLiteral("TSmplShape"));
    EXPECT_EQ(GetSelectedListItemText(window_->Model().lstAllClasses), "TSmplShape");
    EXPECT_EQ(List("lstAllClasses").currentItem()->text(), QStringLiteral("TSmplShape"));
    ASSERT_TRUE(window_->ShowPage(QStringLiteral("Inheritance diagrams")));
    rightClick("lstClasses", QStringLiteral("TSmplShape"));
    // The press on the diagram page leaves the model's list without a selection, shown by the
    // index -1.
    EXPECT_EQ(window_->Model().lstClasses.ItemIndex(), -1);
    // The See-tag item is there and enabled.
    const QList<QAction*> actions = List("lstAllClasses").actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.front()->text(), QStringLiteral("Insert <See> tag in editor"));
    EXPECT_TRUE(actions.front()->isEnabled());
}
