// The Qt memo coloured by a script: typed braces open and close a Pascal
// comment, and the options dialog's colour reaches the display.

#include <QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include "editors/qt/parser_options_dialog.h"
#include "editors/qt/qt_syntax_memo.h"
#include "editors/qt/script_lexer.h"
#include "editors/schemas/language_scripts.h"
#include "editors/schemas/script_addins.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

// A parser of its own, so that changed looks stay in the test.
IntfPtr<TqsScriptParser> FreshPascal() {
    for (const auto& script : LanguageScriptTexts())
        if (std::string(script.name) == "Pascal") return CompileScriptParser("Pascal", script.text);
    // No script carries the name, so the caller gets an empty pointer.
    return {};
}

// The widget is shown, activated and given the focus because the tests send it real keys, and the
// events are processed so that the first display is done before anything is read.
void ShowColoured(TQtSyntaxMemo& widget, IntfPtr<TqsScriptParser> parser, const std::string& text) {
    widget.Memo().LoadFromBytes(text);
    widget.SetColouring(parser);
    widget.resize(400, 200);
    widget.show();
    widget.activateWindow();
    widget.setFocus();
    QApplication::processEvents();
}

std::string ClassAt(TQtSyntaxMemo& widget, int position) {
    // The whole text is coloured at once, 0 to -1 meaning up to the end, so the answer does not
    // depend on which lines have been painted. The lexer's description of the style number is the
    // name of the script's class.
    widget.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const int style = static_cast<int>(widget.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
    return widget.Lexer()->description(style).toStdString();
}

TEST(ScriptColouring, TypedBracesOpenAndCloseAPascalComment) {
    TQtSyntaxMemo widget;
    ShowColoured(widget, FreshPascal(), "begin x := 1; end;\r\nend.");
    EXPECT_EQ(ClassAt(widget, 0), "Keyword");
    EXPECT_EQ(ClassAt(widget, 6), "Identifier");

    // The caret goes before the x. The brace typed there moves the rest by one, so the 1 goes from
    // 11 to 12 and the last semicolon from 17 to 18, and all of it is now comment.
    widget.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 6);
    QTest::keyClick(&widget, '{');
    QApplication::processEvents();
    EXPECT_EQ(widget.Memo().LineText(0), "begin {x := 1; end;");
    for (int position : {6, 7, 12, 18}) EXPECT_EQ(ClassAt(widget, position), "Comment") << position;
    // The memo's own token codes must tell the same as the display: position 16, inside the former
    // keyword end, has the code of the opening brace.
    EXPECT_EQ(widget.Memo().TokenCodeAt(16), widget.Memo().TokenCodeAt(6));

    // Position 8 is just behind the x. The closing brace moves the rest by one more, so the 1 is
    // now at 13 and end starts at 16.
    widget.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 8);
    QTest::keyClick(&widget, '}');
    QApplication::processEvents();
    EXPECT_EQ(widget.Memo().LineText(0), "begin {x} := 1; end;");
    EXPECT_EQ(ClassAt(widget, 8), "Comment");
    EXPECT_EQ(ClassAt(widget, 13), "Number");
    EXPECT_EQ(ClassAt(widget, 16), "Keyword");
}

// Colours what is not coloured yet up to the position, as painting it would.
std::string ClassWhenShown(TQtSyntaxMemo& widget, int position) {
    // Unlike ClassAt this does not ask for the whole text again, so a class left stale by an edit
    // would show up here.
    widget.SendScintilla(QsciScintillaBase::SCI_COLOURISE, position, position + 1);
    const int style = static_cast<int>(widget.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
    return widget.Lexer()->description(style).toStdString();
}

// Each line is coloured from the state the line above left: a comment opened
// on the first line runs over the next ones, and closing it there gives them
// their own colours back.
TEST(ScriptColouring, AnEditOnALineRecoloursTheLinesBelowFromTheStateItLeaves) {
    TQtSyntaxMemo widget;
    const std::string text = "x := 1; { open\r\nbegin\r\nend; }\r\nend.";
    ShowColoured(widget, FreshPascal(), text);
    const int begin = static_cast<int>(text.find("begin"));
    // The search from the back finds the end at 31 behind the comment, not the one at 23 inside
    // it.
    const int last = static_cast<int>(text.rfind("end"));
    EXPECT_EQ(ClassWhenShown(widget, begin), "Comment");
    EXPECT_EQ(ClassWhenShown(widget, last), "Keyword");

    // The brace goes in at 9, right behind the opening one at 8, and everything after it moves by
    // one. That is why the two checks below add 1 to the old positions.
    widget.Memo().ReplaceRange(static_cast<int>(text.find('{')) + 1, 0, "}");
    QApplication::processEvents();
    // The last line is asked for first. It was a keyword before the edit too, so it is the begin
    // line that shows the comment has really gone.
    EXPECT_EQ(ClassWhenShown(widget, last + 1), "Keyword");
    EXPECT_EQ(ClassWhenShown(widget, begin + 1), "Keyword");
}

// The masks drop the alpha byte, so only red, green and blue are compared. The match is exact:
// blended pixels at the edges of letters do not count, but a single pure one is enough.
bool HasColour(const QImage& image, QRgb wanted) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) return true;
    return false;
}

TEST(ScriptColouring, TheOptionsDialogChangesAClassColourAndTheMemoRepaints) {
    TQtSyntaxMemo widget;
    IntfPtr<TqsScriptParser> parser = FreshPascal();
    ShowColoured(widget, parser, "{ a comment that is long enough to see }\r\nbegin end;");
    const QRgb red = qRgb(255, 0, 0);
    // Without this check, red that was there from the start could pass for the result of the
    // dialog.
    EXPECT_FALSE(HasColour(widget.grab().toImage(), red));

    // The function stands in for the user. It gets the parser to edit, drives a dialog that is
    // shown without a modal loop, and returns whether it was accepted, which EditParserOptions
    // passes on below.
    SetParserOptionsDialog([](TqsScriptParser& p) {
        TParserOptionsDialog dialog(p);
        dialog.show();
        QList<QListWidgetItem*> found = dialog.Classes()->findItems("Comment", Qt::MatchExactly);
        if (found.isEmpty()) return false;
        dialog.Classes()->setCurrentItem(found.first());
        // Typed keys are added to what the field holds, so the old colour has to go first.
        dialog.Colour()->clear();
        QTest::keyClicks(dialog.Colour(), "#ff0000");
        // The click is aimed near the left edge, where the box itself is, since a check box can be
        // wider than the part that reacts to clicks.
        if (dialog.Italic()->isChecked()) QTest::mouseClick(dialog.Italic(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(widget.EditParserOptions());
    // The dialog function is shared by the whole program, so it is taken out again before other
    // tests run.
    SetParserOptionsDialog(nullptr);
    ASSERT_NE(parser->Script().StyleOf("Comment"), nullptr);
    EXPECT_EQ(parser->Script().StyleOf("Comment")->colour, 0xFF0000u);
    EXPECT_FALSE(parser->Script().StyleOf("Comment")->italic);
    QApplication::processEvents();
    EXPECT_TRUE(HasColour(widget.grab().toImage(), red));
}

}  // namespace
}  // namespace vessaro
