// The explorer frame over the sample project, driven offscreen through its
// widgets: the generic editor of a global settings node and the saving of
// an edit, the popup of a right click, and the Info page's links.

#include "mainwindow/qt/explorer_frame.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QToolBox>
#include <QTreeWidget>
#include <chrono>
#include <memory>
#include <thread>

#include "foundation/files/processes.h"
#include "foundation/qt/readable_colour.h"
#include "framework/actions/actions_handlers.h"
#include "framework/properties/global_settings.h"
#include "mainwindow/qt/generic_node_editor.h"
#include "mainwindow/qt/global_info_page_form.h"
#include "mainwindow/qt/install_windows.h"
#include "mainwindow/tests/explorer_sample_fixture.h"

namespace vessaro {
namespace {

using testing_support::ExplorerSampleFixture;

// Ignores its arguments and counts its runs, so a test can tell one run from none or two.
class TCountingHandler final : public TqsBaseActionHandler {
public:
    void Execute(IqsAction*, IqsActionArgs*) override { ++runs; }
    int runs = 0;
};

// Builds the explorer frame alone over the fixture's project, without a main window or controller.
// The helpers turn class IDs, setting names and link texts into the items, rows and points that
// the tests click.
class ExplorerFrameTest : public ExplorerSampleFixture {
protected:
    // The frame is shown at a fixed size and the events are run before a test starts, because the
    // helpers rely on laid-out positions.
    void SetUp() override {
        ExplorerSampleFixture::SetUp();
        InstallMainWindowWindows();
        frame = std::make_unique<TExplorerFrame>();
        frame->Logic().Initialize(IntfPtr<IInterface>(project.get()));
        frame->resize(900, 600);
        frame->show();
        LetEventsRun();
    }
    void TearDown() override {
        // The frame shows the fixture's project, so it goes before the base fixture is torn down.
        frame.reset();
        ExplorerSampleFixture::TearDown();
    }
    static void LetEventsRun() {
        // One event may post another, for example a repaint after a selection, hence several
        // rounds.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Gives null when the tree has no node of that class. The cast rests on these trees keeping
    // their QTreeWidgetItem as the control node.
    QTreeWidgetItem* ItemOf(const IntfPtr<IqsGenericTree>& tree, const std::string& classID) {
        const IntfPtr<IqsGenericTreeNode> node = NodeOf(tree, classID);
        return node ? static_cast<QTreeWidgetItem*>(node->GetControlNode()) : nullptr;
    }
    void Click(QTreeWidget* tree, QTreeWidgetItem* item) {
        // Scrolls first, because the rectangle of an item out of view lies outside the viewport
        // and the click would miss it. The click goes to the viewport, whose coordinates
        // visualItemRect uses.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        LetEventsRun();
    }
    TfrmInfoNodeEditor_Generic* GenericEditor() const {
        // Searched anew at each call, so a test can compare pointers to see whether the same form
        // is still in use. Null means the panel holds no such editor.
        return frame->EditorPanelWidget()->findChild<TfrmInfoNodeEditor_Generic*>();
    }
    // Returns the grid row of the named property, or -1. Rows without a property behind them are
    // passed over by the null test in the condition.
    int RowOf(TfrmInfoNodeEditor_Generic& editor, const std::string& name) {
        PropertyInspector& inspector = editor.Inspector().Inspector();
        for (int row = 0; row < editor.Inspector().Grid().RowCount(); ++row)
            if (const auto property = inspector.PropertyOfRow(row); property && property->GetName() == name) return row;
        return -1;
    }
    // Clicks the middle of the Info page's text.
    void ClickInfoText(const QString& text) {
        QTextBrowser* info = frame->InfoPage();
        // The search returns a null cursor when the page doesn't hold the text, which the next
        // line reports before a position is taken from it.
        QTextCursor cursor = info->document()->find(text);
        ASSERT_FALSE(cursor.isNull()) << text.toStdString();
        // Two characters into the match lies inside the link and not on its edge: for "Add an
        // output" that is after "Ad". Setting the position also drops the selection.
        cursor.setPosition(cursor.selectionStart() + 2);
        const QPoint at = info->cursorRect(cursor).center();
        QTest::mouseClick(info->viewport(), Qt::LeftButton, {}, at);
        LetEventsRun();
    }

    std::unique_ptr<TExplorerFrame> frame;
};

// Types into one node's editor and then clicks another node. No save is called in between, so
// leaving the node has to be what stores the edit.
TEST_F(ExplorerFrameTest, AGlobalSettingsNodeShowsTheGenericEditorAndAnEditIsSavedOnTheWayOut) {
    // The global tree has to be the visible page of the group bar, or a click at its items would
    // go to a hidden widget.
    frame->GroupBar()->setCurrentWidget(frame->GlobalTreeWidget());
    Click(frame->GlobalTreeWidget(), ItemOf(frame->Logic().GlobalTree(), "HelpCompilers"));
    TfrmInfoNodeEditor_Generic* editor = GenericEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(frame->Header()->text(), QStringLiteral("Global Configuration - Help compilers"));
    EXPECT_EQ(frame->CurrentPage(), frame->PropertiesPage());
    const int row = RowOf(*editor, "PascalMapFilePrefix");
    ASSERT_GE(row, 0);
    QLineEdit* line = editor->Inspector().LineEdit(row);
    ASSERT_TRUE(line);
    line->setFocus();
    QTest::keyClicks(line, "Q4R_");
    // This click is the step under test: it moves on to another node while the line still holds
    // the typed text.
    Click(frame->GlobalTreeWidget(), ItemOf(frame->Logic().GlobalTree(), "TemplateSettings"));
    EXPECT_EQ(ThePropertySystem()->GetGlobalProperties()->FindByName("PascalMapFilePrefix")->GetValue(), "Q4R_");
    // The same form shows the next node.
    EXPECT_EQ(GenericEditor(), editor);
    EXPECT_GE(RowOf(*editor, "TemplatesDir"), 0);
}

// On a dark palette the documentation of an output's "Lowest visibility
// documented" keeps its table readable: the light grey rows' text is dark.
TEST_F(ExplorerFrameTest, TheDocumentationsTableIsReadableOnADarkPalette) {
    // Nearly black paper with nearly white text. It is set before a node is selected, so the
    // documentation is first built under this palette.
    QPalette dark = frame->palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    frame->setPalette(dark);
    QTreeWidgetItem* outputs = ItemOf(frame->Logic().ProjectTree(), "outputs");
    ASSERT_TRUE(outputs);
    outputs->setExpanded(true);
    // The first child is used below, so an empty list of outputs has to stop the test here.
    ASSERT_GT(outputs->childCount(), 0);
    Click(frame->ProjectTreeWidget(), outputs->child(0));
    TfrmInfoNodeEditor_Generic* editor = GenericEditor();
    ASSERT_TRUE(editor);
    const int row = RowOf(*editor, "MaxVisibility");
    ASSERT_GE(row, 0);
    // Making the row current is what brings its documentation into the pane.
    editor->Inspector().Rows()->setCurrentItem(editor->Inspector().Rows()->topLevelItem(row));
    LetEventsRun();
    QTextBrowser* pane = frame->DocumentationViewer();
    int cells = 0;
    // Goes through the text block by block and looks at those that lie in a table and hold text;
    // the rest of the documentation isn't measured.
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        const QTextCursor at(block);
        QTextTable* table = at.currentTable();
        if (!table || block.text().isEmpty()) continue;
        const QBrush cell = table->cellAt(at).format().background();
        // A cell without a background of its own lets the table's show through, so that colour is
        // taken as the paper.
        const QColor paper = cell.style() != Qt::NoBrush ? cell.color() : table->format().background().color();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Text with no colour of its own is drawn in the palette's text colour, which is the
            // light one here. Such text on a light grey cell would have a contrast little above 1.
            const QColor ink = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                                 : pane->palette().color(QPalette::Text);
            // 4.5 is the least contrast that the WCAG asks for normal text at level AA.
            EXPECT_GE(ContrastRatio(ink, paper), 4.5) << it.fragment().text().toStdString() << ": "
                                                      << ink.name().toStdString() << " on "
                                                      << paper.name().toStdString();
        }
        ++cells;
    }
    // Without a least number of cells the test would also pass when the pane held no table and the
    // loop compared nothing.
    EXPECT_GE(cells, 4);
}

TEST_F(ExplorerFrameTest, TheEditorHasTheRoomAndTheDocumentationPaneOnlyWhatItsTextNeeds) {
    // The frame's size in the main window at its first size, 900 by 640.
    frame->resize(900, 560);
    // The new size takes effect only once the layout events have run, and the heights below are
    // read after that.
    LetEventsRun();
    QTreeWidgetItem* outputs = ItemOf(frame->Logic().ProjectTree(), "outputs");
    ASSERT_TRUE(outputs);
    outputs->setExpanded(true);
    ASSERT_GT(outputs->childCount(), 0);
    Click(frame->ProjectTreeWidget(), outputs->child(0));
    TfrmInfoNodeEditor_Generic* editor = GenericEditor();
    ASSERT_TRUE(editor);
    QTreeWidget* rows = editor->Inspector().Rows();
    // Row 2 is selected further down, so the grid needs at least three.
    ASSERT_GT(rows->topLevelItemCount(), 2);
    QTextBrowser* pane = frame->DocumentationViewer();
    // How many rows the grid has room for.
    const auto rowRoom = [rows] { return rows->viewport()->height() / rows->visualItemRect(rows->topLevelItem(0)).height(); };
    // A hidden widget keeps its last height, so the height of a pane that isn't visible is counted
    // as 0.
    const auto paneHeight = [pane] { return pane->isVisible() ? pane->height() : 0; };
    ASSERT_TRUE(pane->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(paneHeight(), 0);
    EXPECT_GE(rowRoom(), 20);

    // A row with documentation: the pane shows all of it, the editor keeps most.
    rows->setCurrentItem(rows->topLevelItem(2));
    LetEventsRun();
    ASSERT_FALSE(pane->toPlainText().trimmed().isEmpty());
    const int withText = paneHeight();
    // The document's height is a fraction and the widget's a whole number, so the fraction is cut
    // off before they are compared.
    EXPECT_GE(withText, static_cast<int>(pane->document()->size().height()));
    // The upper limit is half the editor panel, so a long text can't push the settings out of
    // view.
    EXPECT_LE(withText, frame->EditorPanelWidget()->height() / 2);
    EXPECT_GE(rowRoom(), 14);

    // A larger window gives the editor the height; the pane keeps its own.
    const int editorHeight = frame->EditorPanelWidget()->height();
    // The frame grows from 560 to 1000, that is by 440. The check below wants at least 400 of it
    // for the editor and leaves 40 for the rest.
    frame->resize(1400, 1000);
    LetEventsRun();
    EXPECT_EQ(paneHeight(), withText);
    EXPECT_GE(frame->EditorPanelWidget()->height(), editorHeight + 400);

    // A node without documentation: the pane goes.
    Click(frame->ProjectTreeWidget(), ItemOf(frame->Logic().ProjectTree(), "DelphiSourceDirectories"));
    ASSERT_TRUE(pane->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(paneHeight(), 0);
}

// Folder and file settings left empty show the ones the program uses.
TEST_F(ExplorerFrameTest, EmptyFolderSettingsShowTheirDefaults) {
    frame->GroupBar()->setCurrentWidget(frame->GlobalTreeWidget());
    // The expected paths are asked from the settings themselves, so the test holds on machines
    // with different folders.
    TqsVessaroSettings& settings = VessaroSettings();
    const struct {
        const char* node;
        const char* setting;
        std::string shown;
    } cases[] = {{"TemplateSettings", "TemplatesDir", settings.GetDefaultTemplatesDir()},
                 {"GeneralSettings", "GlobalCacheDir", settings.GetDefaultGlobalCacheDir()},
                 {"GeneralSettings", "GlobalCategoryDocFilename", settings.GetStandardGlobalCategoryDocFilename()}};
    for (const auto& c : cases) {
        // Two of the cases use the same node; the second click then lands on a node that is
        // already selected, and the editor has to be there still.
        Click(frame->GlobalTreeWidget(), ItemOf(frame->Logic().GlobalTree(), c.node));
        TfrmInfoNodeEditor_Generic* editor = GenericEditor();
        ASSERT_TRUE(editor);
        const int row = RowOf(*editor, c.setting);
        ASSERT_GE(row, 0) << c.setting;
        QLineEdit* line = editor->Inspector().LineEdit(row);
        ASSERT_TRUE(line) << c.setting;
        EXPECT_EQ(line->text().toStdString(), c.shown) << c.setting;
    }
}

// Output engines, Database drivers and About list what the program has.
TEST_F(ExplorerFrameTest, TheReadOnlyGlobalPagesListWhatTheProgramHas) {
    frame->GroupBar()->setCurrentWidget(frame->GlobalTreeWidget());
    // An empty cell text means that no row is looked for: for the drivers just the heading and the
    // column title are checked.
    const struct {
        const char* node;
        QString firstColumn;
        QString cell;
    } cases[] = {{"OutputEngines", QStringLiteral("Engine"), QStringLiteral("PlainHTML")},
                 {"DatabaseDrivers", QStringLiteral("Driver"), QString()},  // none registered here
                 {"About", QString(), QStringLiteral("Version")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        Click(frame->GlobalTreeWidget(), ItemOf(frame->Logic().GlobalTree(), c.node));
        auto* page = frame->EditorPanelWidget()->findChild<TfrmInfoNodeEditor_GlobalInfoPage*>();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(page->Heading()->text().isEmpty());
        // For About the expected title is empty, so its first column must have none.
        EXPECT_EQ(page->Table()->headerItem()->text(0), c.firstColumn);
        if (!c.cell.isEmpty())
            EXPECT_FALSE(page->Table()->findItems(c.cell, Qt::MatchExactly, 0).isEmpty()) << c.cell.toStdString();
    }
}

// The tree is right-clicked without a left click before it, so the selection has to come from the
// right click itself.
TEST_F(ExplorerFrameTest, ARightClickSelectsASourceDirectoryAndOpensItsPopup) {
    QTreeWidget* tree = frame->ProjectTreeWidget();
    QTreeWidgetItem* directory = ItemOf(frame->Logic().ProjectTree(), "DelphiSourceDirectory");
    ASSERT_TRUE(directory);
    directory->parent()->setExpanded(true);
    tree->scrollToItem(directory);
    const QPoint at = tree->visualItemRect(directory).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &event);
    LetEventsRun();
    // Both sides are checked, the widget's current item and the logic's current node, since the
    // popup's commands work on the node.
    EXPECT_EQ(tree->currentItem(), directory);
    ASSERT_TRUE(frame->Logic().GetCurrentNode());
    EXPECT_EQ(frame->Logic().GetCurrentNode()->GetClass()->GetID(), "DelphiSourceDirectory");
    EXPECT_TRUE(frame->PopupMenu()->isVisible());
    // Separators are written as "-", so one comparison covers the captions, their order and the
    // grouping.
    QStringList captions;
    for (QAction* action : frame->PopupMenu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{"Rename the source directory", "-", "Remove the source directory"}));
    frame->PopupMenu()->hide();
}

TEST_F(ExplorerFrameTest, AnActionLinkOnTheInfoPageRunsTheAction) {
    const IntfPtr<TCountingHandler> handler = MakeInterface<TCountingHandler>();
    // The counting handler takes the place of the action's default one, so the link's click is
    // counted and no output is added.
    app->GetActionSystem()->FindByName("NewOutput")->SetDefaultHandler(handler);
    // The part of the link after "action:/" is the name under which the action was just looked up.
    scratch.Write("welcome.html", "<html><body><p><a href=\"action:/NewOutput\">Add an output</a></p></body></html>");
    frame->LoadInfoHTML(scratch.File("welcome.html"));
    frame->ShowInfoPage();
    LetEventsRun();
    ClickInfoText(QStringLiteral("Add an output"));
    EXPECT_EQ(handler->runs, 1);
}

TEST_F(ExplorerFrameTest, AWebLinkGoesToTheDocumentOpenerOnce) {
    // The script appends to one file and touches a second when done. A second run would add a line
    // to the record, and waiting for the second file means that the record is complete when it is
    // read.
    const std::string record = scratch.File("opened.txt");
    const std::string done = scratch.File("opened.done");
    scratch.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\ntouch '" + done + "'\n");
    // The script was written as a plain file and needs the execute permission before it can be
    // started.
    std::filesystem::permissions(scratch.File("opener.sh"), std::filesystem::perms::owner_all);
    SetDocumentOpener(scratch.File("opener.sh"));
    scratch.Write("welcome.html", "<html><body><p><a href=\"https://example.org/help\">The web page</a></p></body></html>");
    frame->LoadInfoHTML(scratch.File("welcome.html"));
    frame->ShowInfoPage();
    LetEventsRun();
    ClickInfoText(QStringLiteral("The web page"));
    // Waits at most about 20 seconds, 2000 times 10 ms, for the separate process to finish.
    for (int i = 0; i < 2000 && !std::filesystem::exists(done); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Put back before the checks, as the opener is process-wide and would otherwise stay on the
    // scratch script for later tests.
    SetDocumentOpener("xdg-open");
    // A single line ending in one newline shows one run with the link's address unchanged.
    EXPECT_EQ(scratch.Read("opened.txt"), "https://example.org/help\n");
    // The page stays.
    EXPECT_NE(frame->InfoPage()->toPlainText().indexOf(QStringLiteral("The web page")), -1);
}

}  // namespace
}  // namespace vessaro
