// The XML editors' spelling data module and a window's spell checker over
// a dictionary of a few words: live marks, the check with its dialog, the
// thesaurus, the options and a changed configuration reaching every view.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editors/xml/memo_spell_checker.h"
#include "editors/xml/xml_editor_data_module.h"
#include "editors/xml/xml_editor_spell_config.h"
#include "foundation/files/file_io.h"
#include "foundation/host/beep.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/tests/tree_builder.h"
#include "framework/application/view_base.h"
#include "framework/application/view_container.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// A language per dictionary of known words; "fr_FR" has none of the words.
class TFakeChecker : public ISpellChecker {
public:
    TFakeChecker(std::string language, std::set<std::string> words) : language_(std::move(language)), words_(std::move(words)) {}
    std::string Language() const override { return language_; }
    bool Check(const std::string& word) override { return words_.contains(word); }
    std::vector<std::string> Suggest(const std::string& word) override {
        return word == "recieve" ? std::vector<std::string>{"receive", "relieve"} : std::vector<std::string>{};
    }
    // The word is known to this checker object alone; another one opened for the same language
    // starts from its own list.
    void AddWord(const std::string& word) override { words_.insert(word); }

private:
    std::string language_;
    std::set<std::string> words_;
};

class TFakeThesaurus : public IThesaurus {
public:
    std::string Language() const override { return "en_US"; }
    // Big is the one word with a meaning; an empty list stands for not found.
    std::vector<ThesaurusMeaning> Lookup(const std::string& word) override {
        if (word != "big") return {};
        return {{"(adj) large", {"large", "huge"}}};
    }
};

class TFakeEngine : public ISpellingEngine {
public:
    std::vector<std::string> Languages(const SpellingPlaces& places) override {
        // Asks just whether a directory is listed and never opens it, so the paths in kFound need
        // not exist.
        return places.dictionaryDirectories.empty() ? std::vector<std::string>{} : std::vector<std::string>{"en_US", "fr_FR"};
    }
    std::unique_ptr<ISpellChecker> OpenChecker(const SpellingPlaces& places, const std::string& language) override {
        ++opened;
        // Without a dictionary directory no language can be opened, which is how the tests play a
        // machine with no dictionary installed.
        if (places.dictionaryDirectories.empty()) return nullptr;
        if (language == "en_US")
            return std::make_unique<TFakeChecker>(language, std::set<std::string>{"I", "receive", "a", "big", "large", "huge", "word", "the"});
        // Opens with an empty word list, so every word is misspelled in this language. A switch to
        // it shows up in the marks at once.
        if (language == "fr_FR") return std::make_unique<TFakeChecker>(language, std::set<std::string>{});
        return nullptr;
    }
    std::unique_ptr<IThesaurus> OpenThesaurus(const SpellingPlaces& places, const std::string&) override {
        // Depends on its own directory list, apart from the dictionaries, and takes any language.
        if (places.thesaurusDirectories.empty()) return nullptr;
        return std::make_unique<TFakeThesaurus>();
    }
    int opened = 0;
};

// A dialog answering from a script, recording the questions.
class TScriptedDialog : public ISpellCheckDialog {
public:
    // The questions go into a vector owned by the test, because the dialog itself is handed over
    // to the code under test.
    TScriptedDialog(std::vector<SpellCheckAnswer> answers, std::vector<SpellCheckQuestion>& asked)
        : answers_(std::move(answers)), asked_(asked) {}
    SpellCheckAnswer Ask(const SpellCheckQuestion& question) override {
        asked_.push_back(question);
        // When the script runs out the answer is Cancel, so a check that asks more than expected
        // ends instead of going on. The extra question has been recorded by then and shows in the
        // count.
        if (next_ >= answers_.size()) return {SpellCheckAction::Cancel, ""};
        return answers_[next_++];
    }

private:
    std::vector<SpellCheckAnswer> answers_;
    std::size_t next_ = 0;
    std::vector<SpellCheckQuestion>& asked_;
};

const SpellingPlaces kFound{{"/dictionaries"}, {"/thesauri"}};

class XMLSpelling : public ::testing::Test {
protected:
    void SetUp() override {
        SetUIHost(nullptr);
        HeadlessHost().SetOutput(nullptr);
        // The headless host and its list of shown messages outlive a single test. The length noted
        // here lets Shown return just the messages added since.
        shownBefore_ = HeadlessHost().Shown().size();
    }
    std::unique_ptr<TdmQ4RXMLEditor> Module(const SpellingPlaces& places = kFound) {
        // The configuration goes into the test's scratch directory, so the options start from
        // their defaults and files written by one test can't reach another.
        auto module = std::make_unique<TdmQ4RXMLEditor>(places, scratch_.File("config"), engine_);
        // Starts with no dialogs; a test that needs one sets its own windows afterwards.
        module->SetWindows({});
        return module;
    }
    std::vector<std::string> Shown() const {
        const auto& all = HeadlessHost().Shown();
        return {all.begin() + static_cast<long>(shownBefore_), all.end()};
    }
    std::vector<std::string> Marked(const TqsSyntaxMemo& memo, const std::string& text) const {
        std::vector<std::string> words;
        // Ranges are offsets into the memo's text, so the text passed in must be the one the memo
        // holds now.
        for (const MisspelledRange& r : memo.MisspelledRanges()) words.push_back(text.substr(r.start, r.length));
        return words;
    }

    ScratchDirectory scratch_;
    TFakeEngine engine_;
    std::size_t shownBefore_ = 0;
};

// Words in the content are checked, but neither the attribute value nor the entity name: the same
// misspelling in Title is not marked, and amp is not taken for a word.
TEST_F(XMLSpelling, LiveSpellingMarksTheTextsWordsAndFollowsChanges) {
    auto module = Module();
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("<P Title=\"recieve\">I recieve a wrod &amp; the</P>");
    TSyntaxMemoAddictSpell checker(*module);
    checker.AttachMemo(&memo);
    // Attaching alone marks nothing; live spelling has to be switched on.
    EXPECT_TRUE(memo.MisspelledRanges().empty());
    int repaints = 0;
    memo.SetOnMisspelledRangesChanged([&] { ++repaints; });

    module->SetLiveSpelling(memo, true);
    EXPECT_TRUE(memo.LiveSpelling());
    EXPECT_TRUE(checker.LiveSpelling());
    EXPECT_TRUE(module->Used());
    EXPECT_EQ(Marked(memo, memo.GetText()), (std::vector<std::string>{"recieve", "wrod"}));
    // Two words were marked but the memo is told once, after the whole pass.
    EXPECT_EQ(repaints, 1);

    // The opening tag takes 19 characters and the words before wrod take 12, hence offset 31.
    memo.ReplaceRange(31, 4, "word");  // the user mends "wrod"
    EXPECT_EQ(Marked(memo, memo.GetText()), (std::vector<std::string>{"recieve"}));
    memo.SetText("<P>fine word</P>");
    // Fine is a correct word but not in the fake dictionary. The marks of the former text are
    // gone.
    EXPECT_EQ(Marked(memo, memo.GetText()), (std::vector<std::string>{"fine"}));

    module->SetLiveSpelling(memo, false);
    EXPECT_FALSE(memo.LiveSpelling());
    EXPECT_TRUE(memo.MisspelledRanges().empty());
    // With live spelling off, a new text must not bring marks back.
    memo.SetText("wrod");
    EXPECT_TRUE(memo.MisspelledRanges().empty());
}

TEST_F(XMLSpelling, WithoutADictionaryTheUserIsToldOnceAndLiveSpellingStaysOff) {
    auto module = Module(SpellingPlaces{});
    testing_support::TRecordingLogger logger;
    LoggerScope scope(logger);
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("<P>wrod</P>");
    TSyntaxMemoAddictSpell checker(*module);
    checker.AttachMemo(&memo);

    // Both attempts and the full check below run into the same missing dictionary, but share one
    // message.
    module->SetLiveSpelling(memo, true);
    module->SetLiveSpelling(memo, true);
    module->CheckSpelling(memo);
    EXPECT_FALSE(memo.LiveSpelling());
    EXPECT_FALSE(checker.LiveSpelling());
    EXPECT_TRUE(memo.MisspelledRanges().empty());
    const std::string message =
        "No spelling dictionary found for \"en_US\". Install one, for example the Debian package hunspell-en-us.";
    EXPECT_EQ(Shown(), std::vector<std::string>{message});
    // The message the user sees is also logged, again just once, as a warning.
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].kind, LogEntryKind::UserWarning);
    EXPECT_EQ(logger.entries[0].text, message);

    // The missing thesaurus has a notice of its own, also given once: two calls raise the total
    // from one message to two.
    module->Thesaurus(memo);
    module->Thesaurus(memo);
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_NE(Shown()[1].find("mythes-en-us"), std::string::npos);
    EXPECT_EQ(memo.GetText(), "<P>wrod</P>");
}

TEST_F(XMLSpelling, TheCheckDialogChangesIgnoresAndAdds) {
    auto module = Module();
    std::vector<SpellCheckQuestion> asked;
    // The script follows the order in which the words are met. ChangeAll and IgnoreAll settle the
    // later bgi and zorp without a question, while Ignore covers one occurrence, so wrod is asked
    // about twice: six questions for eight misspelled words.
    const std::vector<SpellCheckAnswer> answers = {
        {SpellCheckAction::Change, "receive"},    // recieve -> receive
        {SpellCheckAction::Ignore, ""},           // wrod, this once
        {SpellCheckAction::ChangeAll, "big"},     // bgi, and the later one without asking
        {SpellCheckAction::IgnoreAll, ""},        // zorp, here and later
        {SpellCheckAction::Add, ""},              // Vessaro into the personal word list
        {SpellCheckAction::Cancel, ""},           // the second wrod
    };
    XMLEditorSpellingWindows windows;
    // Makes a new dialog on request, which starts at the top of the script; the questions gather
    // in the same vector.
    windows.checkDialog = [&] { return std::make_unique<TScriptedDialog>(answers, asked); };
    module->SetWindows(windows);
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("<T a=\"x\">I recieve\r\nwrod bgi zorp <b>Vessaro</b> bgi zorp wrod</T>");
    TSyntaxMemoAddictSpell checker(*module);
    checker.AttachMemo(&memo);

    module->CheckSpelling(memo);
    // Replacements leave the markup and the carriage return with line feed as they were.
    EXPECT_EQ(memo.GetText(), "<T a=\"x\">I receive\r\nwrod big zorp <b>Vessaro</b> big zorp wrod</T>");
    ASSERT_EQ(asked.size(), 6u);
    EXPECT_EQ(asked[0].word, "recieve");
    EXPECT_EQ(asked[0].suggestions, (std::vector<std::string>{"receive", "relieve"}));
    EXPECT_EQ(asked[0].line, 1);
    EXPECT_EQ(asked[0].column, 12);
    EXPECT_EQ(asked[1].word, "wrod");
    EXPECT_EQ(asked[1].line, 2);
    EXPECT_EQ(asked[2].word, "bgi");
    EXPECT_EQ(asked[3].word, "zorp");
    EXPECT_EQ(asked[4].word, "Vessaro");
    EXPECT_EQ(asked[5].word, "wrod");
    // Cancel leaves the last word selected.
    EXPECT_EQ(memo.SelText(), "wrod");
    EXPECT_TRUE(memo.HideSelection());
    EXPECT_TRUE(memo.GetModified());
    // Add writes the word to the file during the check, although the check ends with Cancel.
    EXPECT_EQ(ReadWordList(module->PersonalWordListFile()), std::vector<std::string>{"Vessaro"});
    EXPECT_FALSE(module->IsMisspelled("zorp"));  // ignored for the rest of the run
    // A single Ignore is not remembered once the check has moved on.
    EXPECT_TRUE(module->IsMisspelled("wrod"));
}

TEST_F(XMLSpelling, AReplacementGoesIntoWindows1252TextAsItsBytes) {
    auto module = Module();
    std::vector<SpellCheckQuestion> asked;
    XMLEditorSpellingWindows windows;
    windows.checkDialog = [&] {
        return std::make_unique<TScriptedDialog>(std::vector<SpellCheckAnswer>{{SpellCheckAction::Change, "na\xC3\xAFve"}}, asked);
    };
    module->SetWindows(windows);
    TqsSyntaxMemo memo;
    // A lone E9 byte followed by a space is not valid UTF-8; in Windows-1252 it is an accented e.
    memo.LoadFromBytes("caf\xE9 word");
    TSyntaxMemoAddictSpell checker(*module);
    checker.AttachMemo(&memo);
    module->CheckSpelling(memo);
    ASSERT_FALSE(asked.empty());
    // The dialog deals in UTF-8, so the one byte E9 arrives as C3 A9. On the way back the two
    // bytes C3 AF of the replacement become the single byte EF, or the memo would hold two
    // encodings.
    EXPECT_EQ(asked[0].word, "caf\xC3\xA9");
    EXPECT_EQ(memo.GetText(), "na\xEFve word");
}

TEST_F(XMLSpelling, TheThesaurusReplacesTheWordAtTheCaret) {
    auto module = Module();
    std::string seenWord;
    std::vector<ThesaurusMeaning> seenMeanings;
    XMLEditorSpellingWindows windows;
    windows.thesaurusDialog = [&](const std::string& word, const std::vector<ThesaurusMeaning>& meanings,
                                  std::string& replacement) {
        seenWord = word;
        seenMeanings = meanings;
        replacement = "huge";
        // True accepts the replacement.
        return true;
    };
    module->SetWindows(windows);
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("<P big=\"1\">a big word</P>");
    // The opening tag takes 11 characters, so big covers offsets 13 to 15 and the caret stands
    // before its last letter. An empty selection is enough to pick the whole word.
    memo.SetSelection(15, 0);  // inside "big"
    module->Thesaurus(memo);
    EXPECT_EQ(seenWord, "big");
    EXPECT_EQ(seenMeanings, (std::vector<ThesaurusMeaning>{{"(adj) large", {"large", "huge"}}}));
    EXPECT_EQ(memo.GetText(), "<P big=\"1\">a huge word</P>");

    // The beep count runs on through the whole program, so the test compares it with the value
    // before the call.
    const int beeps = BeepCount();
    // Cleared so that the word from the first lookup can't be mistaken for a second one.
    seenWord.clear();
    // The caret is inside the attribute name big, which the thesaurus does know; it is refused for
    // its place in the tag, not for its spelling.
    memo.SetSelection(4, 0);  // in the tag
    module->Thesaurus(memo);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(seenWord, "");
}

TEST_F(XMLSpelling, ConfirmedOptionsAreWrittenAndRecheckTheMemos) {
    auto module = Module();
    SpellOptionsEdit shown;
    XMLEditorSpellingWindows windows;
    windows.optionsDialog = [&](SpellOptionsEdit& edit) {
        // Copied before the edit, so the test can see which values the dialog was opened with.
        shown = edit;
        edit.options.language = "fr_FR";
        edit.personalWords = {"Vessaro"};
        return true;
    };
    module->SetWindows(windows);
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("a word");
    TSyntaxMemoAddictSpell checker(*module);
    checker.AttachMemo(&memo);
    module->SetLiveSpelling(memo, true);
    EXPECT_TRUE(memo.MisspelledRanges().empty());

    // Confirming has to reach three places: the options file, the personal word list and the memos
    // with live spelling on.
    module->ShowSpellOptions();
    EXPECT_EQ(shown.options.language, "en_US");
    EXPECT_EQ(shown.languages, (std::vector<std::string>{"en_US", "fr_FR"}));
    EXPECT_EQ(ReadSpellOptions(scratch_.File("config")).language, "fr_FR");
    EXPECT_EQ(ReadWordList(module->PersonalWordListFile()), std::vector<std::string>{"Vessaro"});
    EXPECT_EQ(module->Options().language, "fr_FR");
    // Both words were correct in en_US. Their marks now show that the memo was checked again in
    // the new language without any change to its text.
    EXPECT_EQ(Marked(memo, memo.GetText()), (std::vector<std::string>{"a", "word"}));
}

TEST_F(XMLSpelling, CancelledOptionsChangeNothing) {
    auto module = Module();
    XMLEditorSpellingWindows windows;
    // Changes the edit and then returns false, so the test fails if the module lets the dialog
    // work on its live options.
    windows.optionsDialog = [](SpellOptionsEdit& edit) {
        edit.options.language = "fr_FR";
        return false;
    };
    module->SetWindows(windows);
    module->ShowSpellOptions();
    // Not even the defaults are written out on Cancel.
    EXPECT_FALSE(std::filesystem::exists(scratch_.File("config/Spell.cfg")));
    EXPECT_EQ(module->Options().language, "en_US");
}

// A view of the document/view manager that takes spelling configuration.
class TSpellView : public TqsViewBase, public IqsXMLEditorSpellConfig {
public:
    void* GetControl() override { return nullptr; }
    void ReloadSpellConfiguration() override { ++reloads; }
    int reloads = 0;
};

// Lacks the spelling interface, so a walk over the views has to pass it by.
class TPlainView : public TqsViewBase {
public:
    void* GetControl() override { return nullptr; }
};

class XMLSpellingViews : public ApplicationFixture {};

TEST_F(XMLSpellingViews, AChangedConfigurationReachesEveryXMLEditorView) {
    ScratchDirectory scratch;
    TFakeEngine engine;
    TdmQ4RXMLEditor module(kFound, scratch.File("config"), engine);
    const IntfPtr<TqsMultiDocContainer> container(new TqsMultiDocContainer(IntfPtr<IqsQ4XApplication>(app.get())));
    // The module is not told about any view; it can reach them just through the containers
    // registered with the application.
    app->GetDocViewManager()->GetViewContainers()->Add(IntfPtr<IqsViewContainer>(container.get()));
    const IntfPtr<TSpellView> first(new TSpellView);
    const IntfPtr<TPlainView> other(new TPlainView);
    const IntfPtr<TSpellView> second(new TSpellView);
    // The plain view stands between the two spelling views, so a walk that stopped at it would
    // leave the second at 0 reloads.
    container->GetViews()->Add(IntfPtr<IqsView>(first.get()));
    container->GetViews()->Add(IntfPtr<IqsView>(other.get()));
    container->GetViews()->Add(IntfPtr<IqsView>(second.get()));

    module.AddictSpellConfigChanged();
    EXPECT_EQ(first->reloads, 1);
    EXPECT_EQ(second->reloads, 1);
    // Unregisters the container while the test still holds it and its views.
    app->GetDocViewManager()->GetViewContainers()->Remove(container.get());
}

TEST_F(XMLSpellingViews, TheProgramsModuleIsMadeWhenMissing) {
    // Drops a module that an earlier test may have left, so the next access has to make one.
    SetXMLEditorDataModule(nullptr);
    EXPECT_FALSE(XMLEditorDataModuleExists());
    TdmQ4RXMLEditor& module = XMLEditorDataModule();
    EXPECT_TRUE(XMLEditorDataModuleExists());
    // A second access returns the same module rather than another new one.
    EXPECT_EQ(&XMLEditorDataModule(), &module);
    EXPECT_NE(module.ConfigDirectory().find("/vessaro/spellchecking/"), std::string::npos);
    // Leaves no module behind for the tests that follow.
    SetXMLEditorDataModule(nullptr);
}

}  // namespace
}  // namespace vessaro
