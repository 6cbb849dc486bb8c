// The XML memo's commands through the real widgets: Ctrl+I with a value
// typed into the inspector's table and Enter, Ctrl+Space with "ti" and
// Enter in the pick list, and Escape in the pick list; F1 on an element;
// the tag around a caret found from the lines around it as from the whole
// text.

#include <QAction>
#include <Qsci/qscilexer.h>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "editors/qt/element_inspector_window.h"
#include "editors/qt/element_picker_window.h"
#include "editors/memo/memo_routines.h"
#include "editors/qt/qt_xml_memo.h"
#include "editors/qt/script_lexer.h"
#include "editors/xml/xml_editor_driver.h"
#include "editors/xml/tests/xml_commands_fixture.h"
#include "foundation/files/file_io.h"
#include "foundation/tests/recording_opener.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/qt/readable_colour.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

// Fixture with the Qt memo and the inspector form side by side in one window, both working with
// the controller and inspector of the base fixture. The base's headless memo stays available to
// compare answers with. Keys go to the widgets, and results are read from the memo behind them,
// XMLMemo().
class XMLMemoWidgets : public XMLCommandsFixture {
protected:
    void SetUp() override {
        XMLCommandsFixture::SetUp();
        controller->SetElementPicker(ElementPickerWithWindow());
        window.resize(700, 300);
        auto* layout = new QHBoxLayout(&window);
        widget = new TQtXMLSyntaxMemo;
        layout->addWidget(widget, 2);
        dock = new QWidget;
        layout->addWidget(dock, 1);
        form = new TfrmElementInspector(inspector, dock);
        (new QVBoxLayout(dock))->addWidget(form);
        TqsXMLSyntaxMemo& xml = widget->XMLMemo();
        xml.SetSchema("QSHelpSource");
        xml.SetController(IntfPtr<IqsSyntaxMemoController>(controller.get()));
        xml.SetElementInspector(IntfPtr<IqsXMLElementInspector>(inspector.get()));
        widget->SetColouring(HelpSourceScript());
        window.show();
        widget->setFocus();
        QApplication::processEvents();
    }
    // The window is a member and outlives this call, so its memo is taken off the controller and
    // the inspector before the base tears down. The pick list is ended and its window released
    // first, while the memo is still attached.
    void TearDown() override {
        QtElementPicker()->Presenter().Deactivate();
        ReleaseElementPickerWindow();
        widget->XMLMemo().SetController(nullptr);
        widget->XMLMemo().SetElementInspector(nullptr);
        XMLCommandsFixture::TearDown();
    }
    // Puts an empty selection at the caret offset and brings the focus back to the text, as an
    // earlier pass of a test's loop may have left it in the inspector or the pick list.
    void LoadWidget(const std::string& text, int caret) {
        widget->XMLMemo().LoadFromBytes(text);
        widget->XMLMemo().SetSelection(caret, 0);
        widget->setFocus();
        QApplication::processEvents();
    }
    QTreeWidget* Grid() { return ElementPickerWindow().Grid(); }

    // Owns the widgets below: the layout makes the memo and the dock its children, and the form is
    // a child of the dock, so the raw pointers are not to be deleted.
    QWidget window;
    TQtXMLSyntaxMemo* widget = nullptr;
    QWidget* dock = nullptr;
    TfrmElementInspector* form = nullptr;
};

// The Qt memo colours only the lines the tag commands read, each from the
// state Scintilla keeps for the line above; at every caret it finds the tag
// the headless memo finds from the whole text's colouring, also right after
// an edit that changes the states of the lines below it.
TEST_F(XMLMemoWidgets, TheTagAroundEveryCaretIsFoundFromItsLinesAsFromTheWholeText) {
    // Holds what makes a line hard to judge by itself: a tag inside a comment that spans two
    // lines, an attribute value broken over lines, an empty element, and line ends of CR LF, LF
    // and CR.
    LoadWidget("<!DOCTYPE QSHelpSource>\r\n<QSHelpSource>\r\n<!-- a <Topic ID=\"x\">\r\nin a comment -->\r\n"
               "<Topic ID=\"a\"\r\n  Title=\"Two\r\nlines\">\r\n<P>text <B>bold</B></P></Topic>\n"
               "<Topic ID=\"b\"/>\r</QSHelpSource>\r\n",
               0);
    TqsXMLSyntaxMemo& part = widget->XMLMemo();
    auto expectTheWholeTextsAnswers = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::string text = part.GetText();
        memo.LoadFromBytes(text);
        const std::vector<int> codes = HelpSourceScript()->TokenCodes(text);
        // The place after the last character is a caret position too, but it has no character and
        // so no token code, hence the narrower bound in the last check.
        for (int caret = 0; caret <= part.TextLength(); ++caret) {
            // All four start at the same value, so a search that writes its results on one side
            // and leaves them untouched on the other shows up as a difference.
            int start = -2, end = -2, wholeStart = -2, wholeEnd = -2;
            const bool found = FindTagAroundPosition(part, caret, kTagOpenTokenCode, kTagCloseTokenCode, start, end);
            EXPECT_EQ(found, FindTagAroundPosition(memo, caret, kTagOpenTokenCode, kTagCloseTokenCode, wholeStart,
                                                   wholeEnd))
                << caret;
            EXPECT_EQ(start, wholeStart) << caret;
            EXPECT_EQ(end, wholeEnd) << caret;
            if (caret < part.TextLength()) EXPECT_EQ(part.TokenCodeAt(caret), codes[caret]) << caret;
        }
    };
    expectTheWholeTextsAnswers("as loaded");
    const std::string text = part.GetText();
    int start = -1, end = -1;
    ASSERT_TRUE(FindTagAroundPosition(part, static_cast<int>(text.find("lines")), kTagOpenTokenCode,
                                      kTagCloseTokenCode, start, end));
    // Start and end both belong to the tag, hence the + 1. The search began on the tag's third
    // line, so it had to go back two lines to find the opening bracket.
    EXPECT_EQ(text.substr(start, end - start + 1), "<Topic ID=\"a\"\r\n  Title=\"Two\r\nlines\">");
    // Unpainted: the lines below keep the states of before until coloured.
    part.ReplaceRange(static_cast<int>(text.find("<!--")), 4, "");
    expectTheWholeTextsAnswers("a comment's start taken away");
    // The offset comes from the text before the first edit and still holds, as nothing ahead of it
    // has changed.
    part.ReplaceRange(static_cast<int>(text.find("<!--")), 0, "<!--");
    expectTheWholeTextsAnswers("and put back");
}

TEST_F(XMLMemoWidgets, CtrlIAValueTypedIntoTheInspectorAndEnterChangeTheText) {
    LoadWidget("<Topic ID=\"a\" Title=\"Old\">text</Topic>", 3);
    QTest::keyClick(widget, Qt::Key_I, Qt::ControlModifier);
    QTableWidget* table = form->Table();
    ASSERT_TRUE(table->isEnabled());
    int titleRow = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == "Title") titleRow = r;
    ASSERT_GE(titleRow, 0);
    EXPECT_EQ(table->item(titleRow, 1)->text(), "Old");
    table->setCurrentCell(titleRow, 1);  // opens the cell's editor
    // The keys below need a cell editor with the focus, so one is opened by hand when making the
    // cell current did not do it.
    if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) table->editItem(table->item(titleRow, 1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "New");
    QTest::keyClick(editor, Qt::Key_Return);
    const std::string tag = "<Topic ID=\"a\" Title=\"New\">";
    EXPECT_EQ(widget->XMLMemo().GetText(), tag + "text</Topic>");
    // Enter writes the value back and leaves the caret right behind the start tag, at offset 26,
    // the length of the tag with New in it.
    EXPECT_EQ(widget->XMLMemo().SelStart(), static_cast<int>(tag.size()));
    EXPECT_EQ(table->rowCount(), 0);  // cleared
}

TEST_F(XMLMemoWidgets, LeavingTheInspectorByMouseOrFocusKeepsTheTypedValue) {
    for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "a click in the text" : "the focus moved");
        LoadWidget("<Topic ID=\"a\" Title=\"Old\">text</Topic>", 3);
        QTest::keyClick(widget, Qt::Key_I, Qt::ControlModifier);
        QTableWidget* table = form->Table();
        const QList<QTableWidgetItem*> titles = table->findItems("Title", Qt::MatchExactly);
        ASSERT_EQ(titles.size(), 1);
        table->setCurrentCell(titles[0]->row(), 1);
        if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) table->editItem(table->item(titles[0]->row(), 1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "New");
        // Neither way presses Enter: the value has to be taken over when the cell's editor loses
        // the focus.
        if (byMouse)
            QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
        else
            widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(widget->XMLMemo().GetText(), "<Topic ID=\"a\" Title=\"New\">text</Topic>");
        EXPECT_EQ(table->rowCount(), 0);
    }
}

// A double click on the lowest row, shown in part, must not scroll the
// table once the double-click time has passed: the next click, to put the
// caret into the value, would land on the row below.
TEST_F(XMLMemoWidgets, ADoubleClickedRowShownInPartStaysUnderTheMouse) {
    LoadWidget("<Topic ID=\"a\">text</Topic>", 3);
    QTest::keyClick(widget, Qt::Key_I, Qt::ControlModifier);
    QTableWidget* table = form->Table();
    ASSERT_GT(table->rowCount(), 3);
    // The rows above whole, half of the row, the last row hidden below.
    const int row = table->rowCount() - 2;
    const int rowHeight = table->rowHeight(0);
    // Makes the viewport end in the middle of the row. With rows of 30, the row's top at 120 and a
    // viewport of 200, the window changes by 120 + 15 - 200 = -65, which leaves a viewport of 135.
    // The table has to take up the whole change for that; the next assertion checks that the row
    // is indeed cut off.
    window.resize(window.width(), window.height() + table->rowViewportPosition(row) + rowHeight / 2 -
                                      table->viewport()->height());
    QApplication::processEvents();
    ASSERT_GT(table->rowViewportPosition(row) + rowHeight, table->viewport()->height());
    const std::string caption = table->item(row, 0)->text().toStdString();
    // A quarter of the way down the row and so within the half that shows: 120 + 7 = 127 of 135 in
    // the same example.
    const QPoint inRow(table->columnViewportPosition(1) + 20, table->rowViewportPosition(row) + rowHeight / 4);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, inRow);
    // Qt's item views put off scrolling to a clicked item until the double-click interval is over,
    // so the wait has to outlast it for a scroll to be seen.
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    EXPECT_EQ(table->rowAt(inRow.y()), row) << "the table scrolled";
    // The click goes to whatever widget now lies at that point, as a real mouse's would: the
    // cell's editor if it is open there, not the viewport beneath it.
    QTest::mouseClick(QApplication::widgetAt(table->viewport()->mapToGlobal(inRow)), Qt::LeftButton);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "New");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(widget->XMLMemo().GetText(), "<Topic ID=\"a\" " + caption + "=\"New\">text</Topic>");
}

TEST_F(XMLMemoWidgets, CtrlSpaceTiAndEnterInsertTheElement) {
    const std::string before = "<Topic ID=\"a\"><Section>";
    LoadWidget(before + "</Section></Topic>", static_cast<int>(before.size()));
    QTest::keyClick(widget, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(ElementPickerWindow().isVisible());
    EXPECT_EQ(ElementPickerWindow().size(), QSize(360, 215));
    EXPECT_EQ(Grid()->headerItem()->text(1), "Description");
    // Letters typed into the list are shown in the first column's header and select a matching
    // entry, so "ti" lands on Title.
    QTest::keyClicks(Grid(), "ti");
    EXPECT_EQ(Grid()->headerItem()->text(0), "Element  ti");
    EXPECT_EQ(Grid()->currentItem()->text(0), "<Title>");
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_FALSE(ElementPickerWindow().isVisible());
    EXPECT_EQ(widget->XMLMemo().GetText(), before + "<Title></Title></Section></Topic>");
    // 7 is the length of the Title start tag: the caret moves from 23 to 30, between the two new
    // tags, ready for the content.
    EXPECT_EQ(widget->XMLMemo().SelStart(), static_cast<int>(before.size()) + 7);
}

// F1 in the text is the help of the element at the caret, also in a window
// whose own F1 (the main window's Help Topics) would take the key otherwise.
TEST_F(XMLMemoWidgets, F1OpensThePageOfTheElementAtTheCaret) {
    testing_support::ScratchDirectory scratch;
    testing_support::RecordingOpener opener(scratch.Path());
    int windowHelp = 0;
    auto* topics = new QAction(&window);
    topics->setShortcut(Qt::Key_F1);
    window.addAction(topics);
    QObject::connect(topics, &QAction::triggered, [&] { ++windowHelp; });
    // The caret splits the tag's name after Ti, so the element has to be read from the whole tag
    // and not just from what stands before the caret.
    const std::string before = "<Topic ID=\"a\"><Section><Ti";
    LoadWidget(before + "tle>Words</Title></Section></Topic>", static_cast<int>(before.size()));
    QTest::keyClick(widget, Qt::Key_F1);
    const std::vector<std::string> opened = opener.Opened();
    ASSERT_EQ(opened.size(), 1u);
    const std::string page = ReadFileBytes(opened[0]);
    EXPECT_NE(page.find("<h1>Element &lt;Title&gt;</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("xml-editor.html"), std::string::npos) << page;
    EXPECT_EQ(windowHelp, 0);
}

TEST_F(XMLMemoWidgets, ThePickListShowsWholeNamesAndDescriptionsOnlyWhereTheSchemaHasThem) {
    const std::string before = "<QSHelpSource><TopicBook>";
    for (const bool described : {false, true}) {
        SCOPED_TRACE(described ? "one element documented" : "no element documented");
        TSGML_DTD_Element* type = TheHelpSourceDTD().FindElementType("TOCLinkGenerator");
        const std::string summary = type->Summary;
        type->Summary = described ? "Links made by a generator" : "";
        LoadWidget(before + "</TopicBook></QSHelpSource>", static_cast<int>(before.size()));
        QTest::keyClick(widget, Qt::Key_Space, Qt::ControlModifier);
        // The DTD object is shared, so the Summary is put back before an assertion can leave the
        // test. The list was filled by the key press and keeps the description it took, which is
        // checked below.
        type->Summary = summary;
        ASSERT_TRUE(ElementPickerWindow().isVisible());
        const QList<QTreeWidgetItem*> rows = Grid()->findItems("<TOCLinkGenerator/>", Qt::MatchExactly, 0);
        ASSERT_EQ(rows.size(), 1);
        // sizeHintForColumn is protected in QTreeView but public in QAbstractItemView, hence the
        // cast.
        EXPECT_GE(Grid()->columnWidth(0), static_cast<QAbstractItemView*>(Grid())->sizeHintForColumn(0));
        // The description column is hidden while no offered element has a Summary; a single
        // described one is enough to show it.
        EXPECT_EQ(Grid()->isColumnHidden(1), !described);
        if (described) EXPECT_EQ(rows[0]->text(1), "Links made by a generator");
        QTest::keyClick(Grid(), Qt::Key_Escape);
    }
}

TEST_F(XMLMemoWidgets, EnterStartsTheNewLineAtTheLinesIndent) {
    // The new line repeats the blanks and tabs before the caret, not the whole indent: in the
    // third case two of four blanks precede it, so two are added and the other two follow them.
    // The line end is the text's own, LF where it uses LF, and CR LF where it has none yet.
    const struct {
        const char* name;
        std::string before;
        std::string after;
        std::string typed;
    } cases[] = {
        {"spaces, CR LF", "<QSHelpSource>\r\n  <TopicBook>", "</TopicBook>", "\r\n  "},
        {"a tab and a space, LF", "<QSHelpSource>\n\t <TopicBook>", "", "\n\t "},
        {"the caret inside the indent", "<QSHelpSource>\r\n  ", "  <Topic/>", "\r\n  "},
        {"no indent", "<QSHelpSource>", "", "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWidget(c.before + c.after, static_cast<int>(c.before.size()));
        QTest::keyClick(widget, Qt::Key_Return);
        EXPECT_EQ(widget->XMLMemo().GetText(), c.before + c.typed + c.after);
        EXPECT_EQ(widget->XMLMemo().SelStart(), static_cast<int>((c.before + c.typed).size()));
        // The picked element goes where the caret now is.
        if (c.after == "</TopicBook>") {
            QTest::keyClick(widget, Qt::Key_Space, Qt::ControlModifier);
            ASSERT_TRUE(ElementPickerWindow().isVisible());
            QTest::keyClicks(Grid(), "topic");
            QTest::keyClick(Grid(), Qt::Key_Return);
            EXPECT_EQ(widget->XMLMemo().GetText(), c.before + c.typed + "<Topic></Topic>" + c.after);
        }
    }
}

// After the document element's end tag nothing may follow: the pick list
// offers nothing there (and does not show), while inside it does.
TEST_F(XMLMemoWidgets, ThePickListOffersNothingAfterTheDocumentElement) {
    const std::string document = "<QSHelpSource><TopicBook></TopicBook></QSHelpSource>";
    for (const std::string& after : {std::string(), std::string("\r\n")}) {
        LoadWidget(document + after, static_cast<int>((document + after).size()));
        QTest::keyClick(widget, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_FALSE(ElementPickerWindow().isVisible()) << Grid()->topLevelItemCount() << " entries";
        EXPECT_EQ(widget->XMLMemo().GetText(), document + after);
        // Reached only when the check above has failed; closing the list keeps it from disturbing
        // the next pass.
        if (ElementPickerWindow().isVisible()) QTest::keyClick(Grid(), Qt::Key_Escape);
    }
    // Right before the document element's end tag the caret is still inside it, and a TopicBook is
    // offered although there is one already.
    LoadWidget(document, static_cast<int>(document.find("</QSHelpSource>")));
    QTest::keyClick(widget, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(ElementPickerWindow().isVisible());
    EXPECT_EQ(Grid()->findItems("<TopicBook>", Qt::MatchExactly, 0).size(), 1);
    QTest::keyClick(Grid(), Qt::Key_Escape);
}

// The colouring's colours are made for white paper: on a dark base every
// class's colour (navy element names, blue attribute values) is a light
// variant that stands out, and on the light base they are the script's own.
TEST_F(XMLMemoWidgets, ADarkPaletteGivesEveryColourALightVariant) {
    QsciLexer* lexer = widget->Lexer();
    ASSERT_TRUE(lexer);
    std::vector<int> styles;
    // QsciLexer gives an empty description for a style it does not use, so only the styles of this
    // colouring are collected.
    for (int style = 0; style < 128; ++style)
        if (!lexer->description(style).isEmpty()) styles.push_back(style);
    ASSERT_GT(styles.size(), 3u);
    // Navy has to be among the colours before the palette changes, or the check on the dark base
    // would prove little. The looks string lists every style with its colour for the failure
    // message.
    bool navy = false;
    std::string looks;
    for (const int style : styles) {
        navy = navy || lexer->color(style) == QColor(0, 0, 128);
        looks += lexer->description(style).toStdString() + " " + lexer->color(style).name().toStdString() + "; ";
    }
    EXPECT_TRUE(navy) << looks;

    QPalette dark = widget->palette();
    const QColor base(30, 30, 30);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    widget->setPalette(dark);
    QApplication::processEvents();
    // The same lexer is read again, so the palette change has to recolour it in place. Every style
    // must reach a contrast of 4.5 with the base.
    for (const int style : styles)
        EXPECT_GE(ContrastRatio(lexer->color(style), base), 4.5)
            << lexer->description(style).toStdString() << " " << lexer->color(style).name().toStdString();
}

TEST_F(XMLMemoWidgets, EscapeInThePickListClosesItAndLeavesTheText) {
    const std::string text = "<Topic ID=\"a\"><Section></Section></Topic>";
    // Offset 23 is between the Section tags, 14 characters for the Topic tag and 9 for the Section
    // tag, where the list has elements to offer.
    LoadWidget(text, 23);
    QTest::keyClick(widget, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(ElementPickerWindow().isVisible());
    QTest::keyClick(Grid(), Qt::Key_Escape);
    EXPECT_FALSE(ElementPickerWindow().isVisible());
    EXPECT_EQ(widget->XMLMemo().GetText(), text);
    EXPECT_EQ(widget->XMLMemo().SelStart(), 23);
}

}  // namespace
}  // namespace vessaro
