// The find and the replace window over a Qt memo, each option ticked with
// the mouse as a user does: case, whole words, expressions, direction and
// (replace) the prompt, each reaching the search; Replace All shows its
// count; the found text shows while the find window is open.

#include <QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyleOptionButton>

#include "editors/qt/find_dialog.h"
#include "editors/qt/qt_syntax_memo.h"
#include "editors/qt/replace_dialog.h"
#include "editors/text/find_replace_settings.h"
#include "foundation/host/scripted_host.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

// Drives the find and the replace window with real clicks and keys over a visible memo, then
// compares the memo's text or selection with the expected result. The values are single bits, so a
// case can hold its options as one mask, which the tests turn into calls of ClickOption. The
// fixture resets the shared search settings around the cases, and a scripted host answers the
// prompts.
enum Tick { kCase = 1, kWords = 2, kRegex = 4, kBack = 8, kPrompt = 16 };

// The option's caption without its mnemonic.
const char* Caption(Tick tick) {
    // These must equal the dialogs' captions once the ampersands are removed, since ClickOption
    // finds its button by text.
    switch (tick) {
        case kCase: return "Case sensitive";
        case kWords: return "Whole words";
        case kRegex: return "Regular expressions";
        case kBack: return "Back";
        case kPrompt: return "Prompt on Replace";
    }
    return "";
}

// Clicks the indicator of the dialog's option (the middle of a stretched
// button is outside its click area).
void ClickOption(QWidget& dialog, Tick tick) {
    // Searching for the common base class finds check boxes and radio buttons alike.
    for (auto* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text().remove(QLatin1Char('&')) != QLatin1String(Caption(tick))) continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        // The style is asked where it draws the indicator, because the place depends on the style
        // and on the kind of button.
        const QRect indicator = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
        // A click on a check box that was already ticked would clear it, so this also relies on
        // the options starting from the reset settings.
        ASSERT_TRUE(button->isChecked()) << Caption(tick);
        return;
    }
    FAIL() << "no option " << Caption(tick);
}

class FindReplaceWindows : public ::testing::Test {
protected:
    void SetUp() override {
        FindReplaceSettings() = {};
        memo.resize(400, 200);
        memo.show();
        QApplication::processEvents();
    }
    void TearDown() override { FindReplaceSettings() = {}; }
    // Resets the settings as well as the text, because one test runs many cases and the options
    // ticked in one must not carry over to the next.
    void Load(const std::string& text, int caret) {
        FindReplaceSettings() = {};
        memo.Memo().LoadFromBytes(text);
        memo.Memo().SetSelection(caret, 0);
    }

    TQtSyntaxMemo memo;
    ScriptedUserInterfaceHost host;
    // Refers to host and so is declared after it: members are destroyed in reverse order, which
    // ends the scope while the host still exists.
    ScopedUIHost scope{host};
};

TEST_F(FindReplaceWindows, EachOptionOfTheReplaceWindowReachesReplaceAll) {
    const std::string text = "Width width widths WIDTH";
    // Without an option the search ignores case and finds four matches: Width, width, the start of
    // widths, and WIDTH. Case sensitive leaves two of them, giving "Width x xs WIDTH"; whole words
    // drops widths and leaves three. In the prompt case the second answer is No, so the second
    // word stays and the count is 3.
    const struct {
        int ticks;
        const char* find;
        std::vector<DialogResult> answers;
        std::string expected;
        const char* count;
    } cases[] = {
        {kCase, "width", {}, "Width x xs WIDTH", "2 replacements"},
        {kWords, "width", {}, "x x widths x", "3 replacements"},
        {kRegex, "w[a-z]+s", {}, "Width width x WIDTH", "1 replacement"},
        {kBack, "width", {}, "x x xs x", "4 replacements"},  // all of the text whatever the direction
        {kPrompt, "width", {DialogResult::Yes, DialogResult::No, DialogResult::Yes, DialogResult::Yes},
         "x width xs x", "3 replacements"},
        {kCase, "wIDTH", {}, text, "0 replacements"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.find + std::string(" ") + std::to_string(c.ticks));
        Load(text, 0);
        TfrmSyntaxMemoReplaceDialog dialog(memo.Memo(), FindReplaceSettings(), &memo);
        dialog.Execute({});
        QTest::keyClicks(dialog.FindBox()->lineEdit(), QString::fromLatin1(c.find));
        QTest::keyClicks(dialog.ReplaceBox()->lineEdit(), QStringLiteral("x"));
        for (Tick tick : {kCase, kWords, kRegex, kBack, kPrompt})
            if (c.ticks & tick) ClickOption(dialog, tick);
        // The prompts come up while the Replace All click is being handled, so their answers are
        // queued before it, one for each match in text order.
        for (DialogResult answer : c.answers)
            host.ExpectMessage(TReplacePresenter::PromptText(c.find, "x"), answer);
        EXPECT_TRUE(dialog.CountLabel()->text().isEmpty());
        QTest::mouseClick(dialog.ReplaceAllButton(), Qt::LeftButton);
        EXPECT_EQ(memo.Memo().GetText(), c.expected);
        EXPECT_EQ(dialog.CountLabel()->text().toStdString(), c.count);
        // The message after the macro is evaluated on failure only, so front is not called on an
        // empty list.
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        dialog.reject();
    }
}

TEST_F(FindReplaceWindows, EachOptionOfTheFindWindowReachesFindNext) {
    // The words start at 0, 7 and 13, and the single h is at 19. The expression h\s first matches
    // at 11, the last letter of Width and the space after it; the h of widths at 4 is followed by
    // t and does not count. Back starts at the end of the text, 24, and so meets the word at 13
    // first.
    const std::string text = "widths Width width h\tend";
    const struct {
        int ticks;
        const char* find;
        int caret;
        int found;
    } cases[] = {
        {0, "width", 0, 0},
        {kCase, "Width", 0, 7},
        {kWords, "width", 0, 7},
        {kRegex, "h\\s", 0, 11},
        {kBack, "width", static_cast<int>(text.size()), 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.find + std::string(" ") + std::to_string(c.ticks));
        Load(text, c.caret);
        TFindTextDialog dialog(memo.Memo(), FindReplaceSettings(), &memo);
        dialog.Execute({});
        // Key clicks add to what the box already holds, so any earlier text is removed first.
        dialog.FindBox()->lineEdit()->clear();
        QTest::keyClicks(dialog.FindBox()->lineEdit(), QString::fromLatin1(c.find));
        for (Tick tick : {kCase, kWords, kRegex, kBack})
            if (c.ticks & tick) ClickOption(dialog, tick);
        QTest::mouseClick(dialog.FindNextButton(), Qt::LeftButton);
        EXPECT_EQ(memo.Memo().SelStart(), c.found);
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        EXPECT_FALSE(memo.Memo().HideSelection());  // the found text shows beside the window
        dialog.reject();
        // Closing the window must bring back the hidden selection, so the check above is about the
        // open window and not a lasting state of the memo.
        EXPECT_TRUE(memo.Memo().HideSelection());
    }
}

}  // namespace
}  // namespace vessaro
