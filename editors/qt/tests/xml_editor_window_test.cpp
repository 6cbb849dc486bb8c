// The XML editor's window through the real widgets, on a topic file opened
// by the documents' Open: tree and text shown; a click on a tree node puts
// the caret after its start tag; typed text and Refresh keep the expanded
// and focused nodes; Ctrl+E; Preview; Autoformat and the close question;
// byte-exact saving; a file that does not parse opens no window; a long
// open cancelled at its first report leaves nothing open, one run to its end
// shows the tree and start tags of a plain parse.

#include <QAction>
#include <QTest>
#include <algorithm>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>

#include "foundation/files/file_io.h"
#include "foundation/tests/recording_opener.h"
#include "foundation/tests/scratch_directory.h"
#include "editors/qt/element_picker_window.h"
#include "editors/qt/find_dialog.h"
#include "editors/qt/install_windows.h"
#include "editors/qt/replace_dialog.h"
#include "editors/qt/text_editor_window.h"
#include "editors/qt/xml_editor_window.h"
#include "editors/text/standard_controller.h"
#include "editors/xml/tests/xml_editor_fixture.h"
#include "editors/xml/xml_editor_data_module.h"
#include "editors/xml/xml_open_progress.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

// Fixture that opens real editor windows over the base fixture's documents. OpenShown fills
// document, editor and window, and the helpers below go through window unchecked, so tests that
// use them assert its result first. Pixel positions in the tests rely on the 800 by 500 size it
// gives the window.
class XMLEditorWindow : public XMLEditorFixture {
protected:
    void SetUp() override {
        XMLEditorFixture::SetUp();
        InstallEditorsWindows();
    }
    // The hooks are set through free functions and outlive a fixture object, so they are put back
    // to null for the next test. They stay installed while the base tears down and are cleared
    // only after that.
    void TearDown() override {
        XMLEditorFixture::TearDown();
        InstallXMLEditorForms(nullptr);
        InstallXMLOpenProgress(nullptr);
        InstallTextEditorForms(nullptr);
        SetFindWindowOpener(nullptr);
        SetReplaceWindowOpener(nullptr);
        SetElementInspectorFactory(nullptr);
        SharedXMLMemoController()->SetElementPicker(nullptr);
        ReleaseElementPickerWindow();
    }
    // Opens the topic file through the documents and shows its window.
    TfrmQ4RXMLEditor* OpenShown(const std::string& text = kTopicFile) {
        path = dir.Write("Help.topics", text);
        document = Open(path);
        editor = EditorOf(document.get());
        if (!editor) return nullptr;
        window = dynamic_cast<TfrmQ4RXMLEditor*>(static_cast<QWidget*>(editor->GetControl()));
        if (!window) return nullptr;
        window->resize(800, 500);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        return window;
    }
    TqsXMLSyntaxMemo& Text() { return window->SyntaxMemo()->XMLMemo(); }
    TqsVirtualTreeview& Tree() { return window->Treeview()->Tree(); }
    // Walks child indexes from the tree's root, counted from 0: Node({0, 1}) is the second child
    // of the first top node. The walk starts anew at each call, so a test can name the same place
    // after a Refresh without keeping a node pointer across it.
    TqsVirtualTreeNode* Node(std::initializer_list<int> at) {
        TqsVirtualTreeNode* node = Tree().GetRoot();
        for (int index : at) node = node->GetChild(index);
        return node;
    }
    void ClickNode(TqsVirtualTreeNode* node) {
        // Turns the node's place in the whole tree into one in the viewport: a top of 40 with the
        // tree scrolled by 24 gives 40 - 24 + 8 = 24, 8 pixels into the row. Nothing is scrolled
        // or expanded here, so the node must already be in sight.
        const int y = node->GetAbsoluteTop() - Tree().GetScrollTop() + 8;
        QTest::mouseClick(window->Treeview()->viewport(), Qt::LeftButton, {}, QPoint(80, y));
    }
    QWidget* Button(const char* action) { return window->Toolbar()->widgetForAction(window->Action(action)); }
    // The offset just past the first occurrence of the text, where the caret belongs after a start
    // tag: a tag of 14 characters found at 25 gives 39. It holds only for windows opened on
    // kTopicFile and for text that occurs in it.
    int Offset(const std::string& text) { return static_cast<int>(kTopicFile.find(text) + text.size()); }

    std::string path;
    IntfPtr<IqsDocument> document;
    // Taken from the open document and not owned here. Both are null until OpenShown succeeds, and
    // no test uses them after closing the document.
    TqsQ4RXMLEditor* editor = nullptr;
    TfrmQ4RXMLEditor* window = nullptr;
};

TEST_F(XMLEditorWindow, ShowsTreeAndTextAndAClickOnANodeMovesTheCaretToItsStartTag) {
    ASSERT_TRUE(OpenShown());
    EXPECT_TRUE(window->Treeview()->isVisible());
    EXPECT_TRUE(window->SyntaxMemo()->isVisible());
    EXPECT_TRUE(window->InspectorPanel()->isVisible());
    EXPECT_EQ(window->Panels()->currentIndex(), 0);
    EXPECT_EQ(Text().GetText(), kTopicFile);
    EXPECT_EQ(window->SyntaxMemo()->text().toStdString(), kTopicFile);
    EXPECT_EQ(Tree().GetFocusedNode(), Node({0}));
    EXPECT_EQ(Text().SelStart(), Offset("<QSHelpSource>"));

    // The tree is not scrolled, so 8 pixels down is the first row. The double click expands it,
    // which gives its children the rows that ClickNode needs.
    QTest::mouseDClick(window->Treeview()->viewport(), Qt::LeftButton, {}, QPoint(80, 8));
    ASSERT_TRUE(Node({0})->IsExpanded());
    ClickNode(Node({0, 1}));
    EXPECT_EQ(Tree().GetFocusedNode(), Node({0, 1}));
    EXPECT_EQ(Text().SelStart(), Offset("<Topic ID=\"Second\" Title=\"Second topic\">"));
    EXPECT_EQ(window->SyntaxMemo()->firstVisibleLine(), 0);  // the whole file fits
}

// The window is made and loaded before it has its size: the caret after the
// root's start tag must not leave the text scrolled down or sideways.
TEST_F(XMLEditorWindow, ADocumentOpensAtItsFirstLineAndColumn) {
    std::string text = "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource>\r\n";
    for (int topic = 0; topic < 80; ++topic)
        text += "  <Topic ID=\"T" + std::to_string(topic) +
                "\" Title=\"A topic whose title is long enough to run past the right edge of the text\"><P>x</P></Topic>\r\n";
    text += "</QSHelpSource>\r\n";
    ASSERT_TRUE(OpenShown(text));
    TQtXMLSyntaxMemo* memo = window->SyntaxMemo();
    EXPECT_EQ(memo->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
    EXPECT_EQ(memo->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0);
}

TEST_F(XMLEditorWindow, TypedTextThenRefreshKeepsExpandedAndFocusedNodes) {
    ASSERT_TRUE(OpenShown());
    Node({0})->Expand(false);
    Node({0, 0})->Expand(false);
    ClickNode(Node({0, 1}));
    EXPECT_FALSE(window->Action("acRefreshTreeview")->isEnabled());
    window->SyntaxMemo()->setFocus();
    // Puts the caret inside the second topic's P, so that the typed B element becomes a child of
    // that P.
    Text().SetSelection(Offset("<P>Two"), 0);
    QTest::keyClicks(window->SyntaxMemo(), QStringLiteral("<B>bold</B> "));
    EXPECT_TRUE(document->GetModified());
    ASSERT_TRUE(window->Action("acRefreshTreeview")->isEnabled());
    // A click on a node moves the caret to its start tag. Refresh gives the focus back to the node
    // without doing that, so the caret must stay behind the typed text.
    const int caret = Text().SelStart();
    QTest::mouseClick(Button("acRefreshTreeview"), Qt::LeftButton);
    EXPECT_FALSE(window->Action("acRefreshTreeview")->isEnabled());
    EXPECT_EQ(Text().SelStart(), caret);
    EXPECT_EQ(Tree().GetFocusedNode(), Node({0, 1}));
    EXPECT_TRUE(Node({0, 0})->IsExpanded());
    Node({0, 1})->Expand(false);
    Node({0, 1, 0})->Expand(false);
    // The typed B has reached the tree. It is child 0 of the P although the word Two stands before
    // it, so that text has no node of its own.
    EXPECT_EQ(ElementOfNode(Node({0, 1, 0, 0}))->GetName(), "B");
}

// Undone back to the text as saved, the document is unchanged again, and a
// new change marks it again.
TEST_F(XMLEditorWindow, UndoBackToTheSavedTextClearsTheChange) {
    ASSERT_TRUE(OpenShown());
    window->SyntaxMemo()->setFocus();
    Text().SetSelection(Offset("<P>Two"), 0);
    QTest::keyClick(window->SyntaxMemo(), Qt::Key_X);
    ASSERT_TRUE(document->GetModified());
    QTest::keyClick(window->SyntaxMemo(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Text().GetText(), kTopicFile);
    EXPECT_FALSE(document->GetModified());
    // Without Ctrl this types a letter and is no Redo, so it is a new change made from the saved
    // state.
    QTest::keyClick(window->SyntaxMemo(), Qt::Key_Y);
    EXPECT_TRUE(document->GetModified());
}

TEST_F(XMLEditorWindow, CtrlEMovesBetweenTreeAndTextAndF1InTheTreeOpensTheElementsTopic) {
    ASSERT_TRUE(OpenShown());
    window->SyntaxMemo()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(window->SyntaxMemo(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(window->Treeview()->hasFocus());
    QTest::keyClick(window->Treeview(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(window->SyntaxMemo()->hasFocus());
    EXPECT_EQ(Text().GetText(), kTopicFile);
    // F1 in the tree opens the focused element's page, also where the
    // window holding the editor has an F1 of its own (the main window's).
    testing_support::ScratchDirectory scratch;
    testing_support::RecordingOpener opener(scratch.Path());
    int windowHelp = 0;
    auto* topics = new QAction(window);
    // Qt lets a window's shortcut take a key unless the focused widget claims it in the
    // ShortcutOverride event. If the tree did not claim F1, windowHelp would be raised and no page
    // opened.
    topics->setShortcut(Qt::Key_F1);
    window->addAction(topics);
    QObject::connect(topics, &QAction::triggered, [&] { ++windowHelp; });
    window->Treeview()->setFocus();
    QTest::keyClick(window->Treeview(), Qt::Key_F1);
    const std::vector<std::string> opened = opener.Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(ReadFileBytes(opened[0]).find("<h1>Element &lt;QSHelpSource&gt;</h1>"), std::string::npos);
    EXPECT_EQ(windowHelp, 0);
}

TEST_F(XMLEditorWindow, PreviewShowsTheFocusedTopicAndEditGoesBack) {
    ASSERT_TRUE(OpenShown());
    Node({0})->Expand(false);
    ClickNode(Node({0, 1}));
    ASSERT_TRUE(window->Action("acHTMLPreview")->isEnabled());
    QTest::mouseClick(Button("acHTMLPreview"), Qt::LeftButton);
    EXPECT_EQ(window->Panels()->currentIndex(), 1);
    EXPECT_TRUE(window->Action("acHTMLPreview")->isChecked());
    ASSERT_TRUE(window->Browser());
    EXPECT_TRUE(window->Browser()->isVisible());
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QStringLiteral("Second topic")));
    // While the preview is up the tree still leads: a click on another topic changes the page
    // without a return to the text.
    ClickNode(Node({0, 0}));
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QStringLiteral("First topic")));
    QTest::mouseClick(Button("acEditView"), Qt::LeftButton);
    EXPECT_EQ(window->Panels()->currentIndex(), 0);
    EXPECT_TRUE(window->Action("acEditView")->isChecked());
    // The topic picked during the preview carries over: the caret is now after the first topic's
    // start tag, not after the second's, where the earlier click had put it.
    EXPECT_EQ(Text().SelStart(), Offset("<Topic ID=\"First\" Title=\"First topic\">"));
}

TEST_F(XMLEditorWindow, AutoformatThenClosingAsksAndNoLeavesTheFileAsItWas) {
    const std::string flat = "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource><Topic ID=\"a\"><P>Text</P></Topic></QSHelpSource>";
    ASSERT_TRUE(OpenShown(flat));
    window->Action("acAutoFormat")->trigger();
    EXPECT_NE(Text().GetText(), flat);
    EXPECT_TRUE(document->GetModified());
    EXPECT_TRUE(window->Action("acRefreshTreeview")->isEnabled());
    const std::size_t shown = Shown().size();
    HeadlessHost().SetAnswer(HeadlessAnswer::Cancel);
    window->Action("acClose")->trigger();
    EXPECT_EQ(Shown().size(), shown + 1);
    EXPECT_EQ(app->GetDocuments()->GetCount(), 1);
    // Negative is the No answer: the document closes and the reformatted text is dropped, so the
    // file still holds the flat text. The Cancel before it left the document open.
    HeadlessHost().SetAnswer(HeadlessAnswer::Negative);
    window->Action("acClose")->trigger();
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
    EXPECT_EQ(dir.Read("Help.topics"), flat);
}

TEST_F(XMLEditorWindow, SavingKeepsEveryByteNotChanged) {
    // Holds what a rewrite could even out: line ends of LF, CR and CR LF, a tab inside a tag, a
    // character reference, and a single E9 byte, which is not valid UTF-8 before a CR. The
    // expected file differs from this by the typed x alone.
    const std::string odd = "<!DOCTYPE QSHelpSource>\n<QSHelpSource>\r<Topic\tID=\"a\">&#233;\xE9\r\n</Topic>\n\n</QSHelpSource>";
    ASSERT_TRUE(OpenShown(odd));
    window->SyntaxMemo()->setFocus();
    Text().SetSelection(static_cast<int>(odd.find("</Topic>")), 0);
    QTest::keyClicks(window->SyntaxMemo(), QStringLiteral("x"));
    document->Save();
    std::string expected = odd;
    expected.insert(odd.find("</Topic>"), "x");
    EXPECT_EQ(dir.Read("Help.topics"), expected);
}

TEST_F(XMLEditorWindow, ActionsShortcutsAndPopupAreTheEditorsOwn) {
    ASSERT_TRUE(OpenShown());
    QStringList captions;
    for (QAction* action : window->Popup()->actions()) captions << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(captions, QStringList({"Close", "-", "Refresh Treeview", "HTML Preview", "-", "Autoformat", "-",
                                     "Element Picklist", "Inspect Element", "-", "Find...", "Replace...", "-",
                                     "SpellCheck", "LiveSpell", "Invoke Thesaurus", "-", "Spellcheck Options..."}));
    EXPECT_EQ(window->Action("acClose")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F4")));
    EXPECT_EQ(window->Action("acElementPicklist")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Space")));
    EXPECT_EQ(window->Action("acFind")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_EQ(window->Action("acReplace")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(window->Action("acElementInspector")->text(), "Inspect Element (Ctrl + I)");
    QStringList toolbar;
    for (QAction* action : window->Toolbar()->actions()) toolbar << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(toolbar, QStringList({"Refresh", "-", "Edit", "Preview"}));
    for (int i = 0; i < kXMLEditorToolbarImageCount; ++i) {
        const QImage image = XMLEditorToolbarImage(i).pixmap(16, 16).toImage();
        EXPECT_EQ(image.size(), QSize(16, 16));
        // Counts the pixels that are not fully transparent. More than 10 of the 256 are required,
        // so a blank image does not pass.
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) inked += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(inked, 10) << i;
    }
}

TEST_F(XMLEditorWindow, LiveSpellMarksAMisspelledWordOfTheText) {
    OneWordEngine engine;
    SetXMLEditorDataModule(std::make_unique<TdmQ4RXMLEditor>(SpellingPlaces{}, dir.File("config"), engine));
    // The misspelled word stands twice, as an attribute value and in the text, and only the one in
    // the text may be marked. Searching for it together with the following "it" skips the
    // attribute.
    const std::string text =
        "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource><Topic ID=\"recieve\"><P>We recieve it.</P></Topic></QSHelpSource>";
    ASSERT_TRUE(OpenShown(text));
    QAction* live = window->Action("acLiveSpell");
    ASSERT_TRUE(live->isEnabled());
    live->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(live->isChecked());
    const std::vector<MisspelledRange> marks = window->SyntaxMemo()->SpellingMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].start, static_cast<int>(text.find("recieve it")));
    live->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(live->isChecked());
    EXPECT_TRUE(window->SyntaxMemo()->SpellingMarks().empty());
    // The documents close first and the module goes after them, both while the local engine it was
    // given still exists.
    app->GetDocuments()->CloseAll(soDontSave);
    SetXMLEditorDataModule(nullptr);
}

TEST_F(XMLEditorWindow, AFileThatDoesNotParseOpensNoWindowAndStaysAsItWas) {
    const std::string broken = "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource><Topic ID=\"a\"></P></QSHelpSource>\r\n";
    // The exception leaves Open before OpenShown has a document or a window; what went wrong is
    // read from the error list instead.
    EXPECT_THROW(OpenShown(broken), EAbort);
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
    ASSERT_TRUE(errors->shown);
    EXPECT_GT(errors->shown->ErrorCount(), 0);
    EXPECT_EQ(dir.Read("Help.topics"), broken);
    // findChild looks at descendants only, so a top-level window that is itself the editor needs
    // the cast as well.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->findChild<TfrmQ4RXMLEditor*>() || dynamic_cast<TfrmQ4RXMLEditor*>(widget));
}

// With a dark palette the text's paper and the tree's rows are the
// palette's base, not white.
TEST_F(XMLEditorWindow, ADarkPalettePaintsTextAndTreeOnItsBase) {
    ASSERT_TRUE(OpenShown());
    QPalette dark = window->palette();
    const QColor base(30, 30, 30);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    window->setPalette(dark);
    QApplication::processEvents();

    // Under the blank between "<!DOCTYPE" and "QSHelpSource".
    TQtXMLSyntaxMemo* memo = window->SyntaxMemo();
    const int blank = static_cast<int>(kTopicFile.find(' '));
    // Halfway between the left edges of the blank and of the character after it: 76 for edges at
    // 72 and 80. A blank draws no glyph, so this pixel shows the paper.
    const int x = static_cast<int>(memo->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, blank + 1) +
                                   memo->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, blank)) / 2;
    const int y = static_cast<int>(memo->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, blank)) + 3;
    const QImage text = memo->viewport()->grab().toImage();
    EXPECT_EQ(QColor(text.pixel(x, y)), base) << x << "," << y;

    // Beside the first node's text and below the last row.
    const QImage tree = window->Treeview()->viewport()->grab().toImage();
    // The first row is the focused one, so this also shows that its highlight does not reach the
    // right edge.
    EXPECT_EQ(QColor(tree.pixel(tree.width() - 3, 8)), base);
    EXPECT_EQ(QColor(tree.pixel(tree.width() - 3, tree.height() - 3)), base);
}

// A topic file of that many topics, three lines each, long enough to open
// with progress.
constexpr int kLongTopics = 3000;
// The layout fixes the positions that the comparison with a plain parse expects: counting rows
// from 0, topic n begins on row 2 + 3n, and its P and B stand on row 3 + 3n.
std::string LongTopicFile() {
    std::string text = "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource>\r\n";
    for (int topic = 0; topic < kLongTopics; ++topic) {
        const std::string number = std::to_string(topic);
        text += "  <Topic ID=\"T" + number + "\" Title=\"Topic " + number + "\">\r\n    <P>Text of <B>topic</B> " + number +
                ".</P>\r\n  </Topic>\r\n";
    }
    return text + "</QSHelpSource>\r\n";
}

// topLevelWidgets lists hidden windows too, so an empty result means that the dialog has been
// destroyed, not just closed.
std::vector<QProgressDialog*> ProgressWindows() {
    std::vector<QProgressDialog*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget)) found.push_back(dialog);
    return found;
}

TEST_F(XMLEditorWindow, ALongOpenCancelledAtItsFirstReportLeavesNothingOpen) {
    const std::string text = LongTopicFile();
    ASSERT_GE(static_cast<std::int64_t>(text.size()), kXMLOpenProgressBytes);
    bool cancelled = false;
    // Open does not return until it has finished, so Cancel must be pressed from within it. The
    // timer is queued beforehand and fires when the open first processes events; cancelled tells
    // whether a dialog was up by then.
    QTimer::singleShot(0, [&] {
        for (QProgressDialog* dialog : ProgressWindows()) {
            QPushButton* cancel = dialog->findChild<QPushButton*>();
            if (!cancel) continue;
            cancel->click();
            cancelled = true;
        }
    });
    EXPECT_THROW(OpenShown(text), EAbort);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
    const IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
    for (int i = 0; i < containers->GetCount(); ++i) EXPECT_EQ(containers->GetItem(i)->GetViews()->GetCount(), 0);
    // A failed parse ends in EAbort too, but with an error list. A cancelled one shows none.
    EXPECT_FALSE(errors->shown);
    EXPECT_EQ(dir.Read("Help.topics"), text);
    EXPECT_TRUE(ProgressWindows().empty());
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->findChild<TfrmQ4RXMLEditor*>() || dynamic_cast<TfrmQ4RXMLEditor*>(widget));
}

// Cancel pressed while the parse runs stops it there: the window's bar moves
// no further, and nothing opens.
TEST_F(XMLEditorWindow, ALongOpenCancelledDuringTheParseStopsAtOnce) {
    const std::string text = LongTopicFile();
    int atCancel = -1;
    int highest = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QProgressDialog* dialog : ProgressWindows()) {
            highest = std::max(highest, dialog->value());
            // Waiting for the value 5 makes sure that the parse is already reporting. Once
            // atCancel is set, Cancel is not pressed again and only highest goes on being updated.
            if (atCancel >= 0 || dialog->value() < 5) continue;
            QPushButton* cancel = dialog->findChild<QPushButton*>();
            if (!cancel) continue;
            atCancel = dialog->value();
            cancel->click();
            // Every later value the bar takes.
            if (auto* bar = dialog->findChild<QProgressBar*>())
                QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { highest = std::max(highest, value); });
        }
    });
    // With an interval of 0 the timer fires whenever the open processes events, which lets it
    // follow the bar from inside the parse.
    watch.start(0);
    EXPECT_THROW(OpenShown(text), EAbort);
    watch.stop();
    ASSERT_GE(atCancel, 5) << "the parse reported no progress";
    // Both hold the same value at the press, so a higher one seen later, by the timer or by
    // valueChanged, makes them differ. A bar set back to a lower value does not matter, as highest
    // keeps the maximum.
    EXPECT_EQ(highest, atCancel);
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
    EXPECT_FALSE(errors->shown);
    EXPECT_TRUE(ProgressWindows().empty());
}

TEST_F(XMLEditorWindow, ALongOpenShowsTheTreeAndStartTagsOfAPlainParse) {
    const std::string text = LongTopicFile();
    ASSERT_TRUE(OpenShown(text));
    EXPECT_TRUE(ProgressWindows().empty());
    EXPECT_EQ(Text().GetText(), text);

    const IntfPtr<TqsXMLDocumentPositions> positions = MakeInterface<TqsXMLDocumentPositions>();
    const IntfPtr<TqsQ4RMLParser> parser = MakeInterface<TqsQ4RMLParser>();
    // The builder has to be in the settings before ParseFile, as the parse is what fills it.
    parser->GetSettings()->SetPositionInfoBuilder(positions);
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo(path, true, "QSHelpSource", true));
    const IntfPtr<IqsQ4RMLDocument> plain = parser->ParseFile(source, false, &TheHelpSourceDTD(), nullptr);
    ASSERT_TRUE(plain);
    // Writes each entry as name, row and column, such as "B 9000:16", so that two stores can be
    // compared as lists, order included. A null from Next ends the loop.
    auto entries = [](TqsXMLDocumentPositions& store) {
        std::vector<std::string> rows;
        for (const IntfPtr<TqsPositionEnumerator> all = store.CreateEnumerator(); const auto* entry = all->Next();)
            rows.push_back(entry->Element->GetName() + " " + std::to_string(entry->Row) + ":" +
                           std::to_string(entry->Column));
        return rows;
    };
    const std::vector<std::string> shown = entries(editor->Presenter().Positions());
    EXPECT_EQ(shown, entries(*positions));
    // The root, and a Topic, a P and a B for each of the 3000 topics: 1 + 9000 = 9001 entries.
    ASSERT_EQ(shown.size(), 1u + kLongTopics * 3u);
    // With rows counted from 0, the last topic, n = 2999, has its B on row 3 + 3 * 2999 = 9000.
    // Four blanks, the P tag and "Text of " come before it, 4 + 3 + 8 = 15 characters, so 16 is
    // the column of its opening bracket counted from 1.
    EXPECT_EQ(shown.back(), "B " + std::to_string(kLongTopics * 3) + ":16");

    EXPECT_EQ(ElementOfNode(Node({0}))->GetName(), "QSHelpSource");
    Node({0})->Expand(false);
    ASSERT_EQ(Node({0})->GetChildCount(), kLongTopics);
    for (int i : {0, kLongTopics - 1}) EXPECT_EQ(ElementOfNode(Node({0, i}))->GetAttributeValue("ID"), "T" + std::to_string(i));
}

}  // namespace
}  // namespace vessaro
