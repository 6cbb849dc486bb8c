// The spelling windows through the real widgets: the check dialog's
// answers, the options dialog's edits, the thesaurus dialog's replacement,
// a check run through the installed dialog, and the live marks the Qt memo
// paints, over a small dictionary of our own.

#include <QApplication>
#include <filesystem>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editors/qt/qt_xml_memo.h"
#include "editors/xml/element_inspector.h"
#include "editors/qt/spelling_dialogs.h"
#include "editors/xml/memo_spell_checker.h"
#include "editors/xml/xml_editor_data_module.h"
#include "foundation/files/file_io.h"
#include "foundation/host/scripted_host.h"
#include "foundation/tests/scratch_directory.h"
#include "gtest/gtest.h"
#include "platform/hunspell_engine.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// Clicks the button of the modal dialog open next, once it is shown.
void ClickInNextDialog(SpellCheckAction action) {
    // Call this before the code that opens the dialog, because that code blocks until the dialog
    // is answered. The timer fires once an event loop runs, which is then the dialog's own. The
    // action is captured by value, as this function has returned by then.
    QTimer::singleShot(0, [action] {
        auto* dialog = dynamic_cast<TSpellCheckDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->Button(action), Qt::LeftButton);
    });
}

TEST(SpellingDialogs, TheCheckDialogAnswersWithTheChosenSuggestion) {
    TSpellCheckDialog dialog;
    dialog.Present({"recieve", {"receive", "relieve"}, 3, 7});
    // The first suggestion is filled in without a choice, and picking another row puts that row's
    // word in the field.
    EXPECT_EQ(dialog.ChangeTo()->text(), "receive");
    dialog.Suggestions()->setCurrentRow(1);
    EXPECT_EQ(dialog.ChangeTo()->text(), "relieve");
    QTest::mouseClick(dialog.Button(SpellCheckAction::ChangeAll), Qt::LeftButton);
    EXPECT_EQ(dialog.Answer().action, SpellCheckAction::ChangeAll);
    EXPECT_EQ(dialog.Answer().replacement, "relieve");

    // The same dialog is presented again, so nothing of the first word may stay behind. With no
    // suggestions the field shows the word itself.
    dialog.Present({"Vessaro", {}, 1, 1});
    EXPECT_EQ(dialog.ChangeTo()->text(), "Vessaro");
    QTest::mouseClick(dialog.Button(SpellCheckAction::IgnoreAll), Qt::LeftButton);
    EXPECT_EQ(dialog.Answer().action, SpellCheckAction::IgnoreAll);
    // The field still holds the word, but ignoring replaces nothing, so the replacement comes back
    // empty.
    EXPECT_EQ(dialog.Answer().replacement, "");
}

TEST(SpellingDialogs, AskWaitsForTheUserAndClosingCancels) {
    TSpellCheckDialog dialog;
    ClickInNextDialog(SpellCheckAction::Add);
    EXPECT_EQ(dialog.Ask({"Vessaro", {}, 1, 1}).action, SpellCheckAction::Add);
    // Rejecting is what closing the window does. The dialog answered Add just before, so this also
    // shows that an old answer does not outlive a new question.
    QTimer::singleShot(0, [&] { dialog.reject(); });
    EXPECT_EQ(dialog.Ask({"wrod", {"word"}, 1, 1}).action, SpellCheckAction::Cancel);
}

TEST(SpellingDialogs, TheOptionsDialogEditsLanguageListAndWords) {
    // The three parts are the options in force, the languages to choose from and the personal
    // words.
    const SpellOptionsEdit edit{{"en_US", ""}, {"de_DE", "en_US"}, {"Vessaro", "recieve"}};
    TSpellOptionsDialog dialog(edit);
    EXPECT_EQ(dialog.Language()->count(), 2);
    EXPECT_EQ(dialog.Language()->currentText(), "en_US");
    dialog.Language()->setCurrentText("de_DE");
    // The blanks around the name are there to be trimmed: the result below is "mine.adu".
    dialog.WordListName()->setText(" mine.adu ");
    dialog.Words()->setCurrentRow(1);
    QTest::mouseClick(dialog.DeleteWord(), Qt::LeftButton);
    // The edits are read straight from the fields, with no need to close the dialog first.
    const SpellOptionsEdit result = dialog.Edit();
    EXPECT_EQ(result.options, (SpellOptions{"de_DE", "mine.adu"}));
    EXPECT_EQ(result.personalWords, std::vector<std::string>{"Vessaro"});

    // A language whose dictionary is gone is still shown as chosen.
    TSpellOptionsDialog missing({{"xx_XX", ""}, {"en_US"}, {}});
    EXPECT_EQ(missing.Language()->currentText(), "xx_XX");
}

TEST(SpellingDialogs, TheThesaurusDialogReplacesWithTheChosenSynonym) {
    TThesaurusDialog dialog("big", {{"(adj) large", {"large", "huge"}}, {"(adj) important", {"significant"}}});
    EXPECT_EQ(dialog.Meanings()->count(), 2);
    EXPECT_EQ(dialog.Synonyms()->count(), 2);
    EXPECT_EQ(dialog.ReplaceWith()->text(), "large");  // the first synonym of the first meaning
    // Choosing a meaning refills the list of synonyms, so two entries give way to one. The count
    // is asserted before row 0 is picked from the new list.
    dialog.Meanings()->setCurrentRow(1);
    ASSERT_EQ(dialog.Synonyms()->count(), 1);
    dialog.Synonyms()->setCurrentRow(0);
    EXPECT_EQ(dialog.Replacement(), "significant");
    QTest::mouseClick(dialog.ReplaceButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

class SpellingInTheMemo : public ::testing::Test {
protected:
    // Builds a checker over a tiny dictionary of its own in a scratch directory, so the results do
    // not depend on the dictionaries installed on the machine.
    void SetUp() override {
        const std::string dictionaries = scratch.File("dictionaries");
        std::filesystem::create_directories(dictionaries);
        WriteFileAtomically(dictionaries + "/en_XX.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
        // The first line of a Hunspell .dic file is the number of words, here 4. "wrod" and
        // "recieve" are missing from the list, which makes them the misspellings of these tests.
        WriteFileAtomically(dictionaries + "/en_XX.dic", "4\nreceive\nword\nthe\na\n");
        // The options are written before the module is built on the same path, so that it finds
        // en_XX as the chosen language.
        WriteSpellOptions(scratch.File("config"), {"en_XX", ""});
        module = std::make_unique<TdmQ4RXMLEditor>(SpellingPlaces{{dictionaries}, {}}, scratch.File("config"),
                                                   TheSpellingEngine());
        memo = std::make_unique<TQtXMLSyntaxMemo>();
        memo->resize(400, 200);
        memo->show();
        checker = std::make_unique<TSyntaxMemoAddictSpell>(*module);
        checker->AttachMemo(&memo->Memo());
    }
    void TearDown() override {
        // The checker is attached to the memo and therefore goes first. The empty windows undo
        // what a test may have installed, as that setting outlives the fixture.
        checker.reset();
        memo.reset();
        InstallXMLEditorSpellingWindows({});
    }

    // Declared first and so destroyed last, after the module that works with the files in it.
    ScratchDirectory scratch;
    std::unique_ptr<TdmQ4RXMLEditor> module;
    std::unique_ptr<TQtXMLSyntaxMemo> memo;
    std::unique_ptr<TSyntaxMemoAddictSpell> checker;
};

TEST_F(SpellingInTheMemo, LiveSpellingPaintsWavyMarksThatFollowTheTyping) {
    memo->Memo().LoadFromBytes("<a title=\"wrod\">the wrod a recieve</a>");
    module->SetLiveSpelling(memo->Memo(), true);
    QApplication::processEvents();
    // "wrod" in the text starts at 20 and "recieve" at 27. The same "wrod" in the title attribute,
    // at 10, gets no mark.
    EXPECT_EQ(memo->SpellingMarks(), (std::vector<MisspelledRange>{{20, 4}, {27, 7}}));

    // The user types over "wrod": the marks follow at once.
    memo->setFocus();
    // Typing replaces the selection. The new word is as long as the old one, so the mark on
    // "recieve" stays at 27.
    memo->Memo().SetSelection(20, 4);
    QTest::keyClicks(memo.get(), "word");
    QApplication::processEvents();
    EXPECT_EQ(memo->SpellingMarks(), (std::vector<MisspelledRange>{{27, 7}}));

    module->SetLiveSpelling(memo->Memo(), false);
    QApplication::processEvents();
    EXPECT_TRUE(memo->SpellingMarks().empty());
}

TEST_F(SpellingInTheMemo, TheCheckRunsThroughTheInstalledDialog) {
    InstallSpellingWindows();
    memo->Memo().LoadFromBytes("<a>the wrod</a>");
    // Queued before the check starts, because CheckSpelling does not return until the dialog has
    // been answered.
    ClickInNextDialog(SpellCheckAction::Change);  // to the first suggestion, "word"
    module->CheckSpelling(memo->Memo());
    EXPECT_EQ(memo->Memo().GetText(), "<a>the word</a>");
    // A correction counts as an edit of the document, just like typing.
    EXPECT_TRUE(memo->Memo().GetModified());
}

TEST_F(SpellingInTheMemo, TheEndOfACheckIsSaidAlsoWithoutAMisspelling) {
    InstallSpellingWindows();
    ScriptedUserInterfaceHost host;
    SetUIHost(&host);
    memo->Memo().LoadFromBytes("<a>the word</a>");
    // The message is announced to the host before the check that has to show it.
    host.ExpectMessage(kSpellingCheckCompleteText);
    module->CheckSpelling(memo->Memo());
    // After the last word is changed the same.
    memo->Memo().LoadFromBytes("<a>the wrod</a>");
    ClickInNextDialog(SpellCheckAction::Change);
    host.ExpectMessage(kSpellingCheckCompleteText);
    module->CheckSpelling(memo->Memo());
    EXPECT_EQ(memo->Memo().GetText(), "<a>the word</a>");
    // A cancelled check says nothing.
    memo->Memo().LoadFromBytes("<a>the wrod</a>");
    // No message is announced for this run, since the check is broken off.
    ClickInNextDialog(SpellCheckAction::Cancel);
    module->CheckSpelling(memo->Memo());
    // The host is a local variable, so the global pointer to it must be cleared before the test
    // ends.
    SetUIHost(nullptr);
    // The text behind the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

}  // namespace
}  // namespace vessaro
