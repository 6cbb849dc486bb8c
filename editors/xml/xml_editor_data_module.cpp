// The XML editors' shared spelling: options, dictionary, thesaurus and the
// operations of the editor windows.

#include "editors/xml/xml_editor_data_module.h"

#include <algorithm>

#include "editors/xml/memo_spell_checker.h"
#include "editors/xml/xml_editor_spell_config.h"
#include "foundation/base/errors.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/host/beep.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/logging/logger.h"
#include "framework/application/document_interfaces.h"
#include "framework/components/program_directories.h"
#include "framework/components/q4x_objects.h"
#include "platform/hunspell_engine.h"

namespace vessaro {

namespace {

// Runs spell checking and the thesaurus for the XML memos on one shared set of options, dictionary
// and word verdicts. Configuration, dictionary and thesaurus load lazily through the Ensure
// methods, and ReloadConfiguration drops them so that the next use loads them again. Misspelled
// words are found by cutting the memo's text into words outside markup and asking the checker
// through a verdict cache. Operations that change text or accepted words end by having the
// attached checkers look at their memos again. A memo must have its checker attached before
// CheckSpelling or SetLiveSpelling is called on it.
constexpr const char* kUnit = "xml_editor_data_module";

// The replacement in the bytes of the text it goes into: UTF-8 into UTF-8
// text, Windows-1252 into any other.
std::string ReplacementBytes(std::string_view text, const std::string& utf8) {
    // The byte count depends on the choice: "é" takes two bytes in UTF-8 and one in Windows-1252,
    // so callers must measure the result, not the UTF-8 input.
    return IsUTF8Text(text) ? utf8 : UTF8ToAnsi(utf8);
}

// Keeps the memo's selection visible while another window has the focus, and puts the old setting
// back on every way out of the scope, early returns and exceptions included.
class HideSelectionOff {
public:
    explicit HideSelectionOff(TqsSyntaxMemo& memo) : memo_(memo), hide_(memo.HideSelection()) {
        memo_.SetHideSelection(false);
    }
    ~HideSelectionOff() { memo_.SetHideSelection(hide_); }
    HideSelectionOff(const HideSelectionOff&) = delete;
    HideSelectionOff& operator=(const HideSelectionOff&) = delete;

private:
    TqsSyntaxMemo& memo_;
    bool hide_;
};

}  // namespace

TdmQ4RXMLEditor::TdmQ4RXMLEditor(SpellingPlaces places, std::string configDirectory, ISpellingEngine& engine)
    : places_(std::move(places)),
      configDirectory_(std::move(configDirectory)),
      engine_(engine) {}

TdmQ4RXMLEditor::~TdmQ4RXMLEditor() = default;

void TdmQ4RXMLEditor::TellOnce(bool& told, const std::string& text) {
    if (told) return;
    // Set before the box opens, so a call made while it is showing does not open a second one.
    told = true;
    // The headless host logs the warnings it is shown; a window host does not.
    if (&UIHost() != static_cast<UserInterfaceHost*>(&HeadlessHost())) Logger().LogUserWarning(text);
    UIHost().MessageBox(DialogKind::Warning, text, DialogButtons::Ok);
}

// Unreadable options are logged and replaced by the defaults. The ignored words and the told flags
// survive, so a reload neither forgets an Ignore All nor repeats a warning.
void TdmQ4RXMLEditor::ReloadConfiguration() {
    try {
        options_ = ReadSpellOptions(configDirectory_);
    } catch (const Exception& error) {
        Logger().LogUserWarning(error.Message());
        options_ = SpellOptions();
    }
    configRead_ = true;
    checker_.reset();
    checkerTried_ = false;
    thesaurus_.reset();
    thesaurusTried_ = false;
    // The cached verdicts came from the dictionary just dropped and could be wrong under the next
    // one.
    known_.clear();
}


void TdmQ4RXMLEditor::EnsureConfig() {
    if (!configRead_) ReloadConfiguration();
}

const SpellOptions& TdmQ4RXMLEditor::Options() {
    EnsureConfig();
    return options_;
}

void TdmQ4RXMLEditor::SetOptions(const SpellOptions& options) {
    // Without this the language comparison below could run against default options instead of the
    // stored ones.
    EnsureConfig();
    WriteSpellOptions(configDirectory_, options);
    // A new language may lack a dictionary too, so its warning must be able to show. The
    // comparison has to come before the reload, which overwrites options_.
    if (options.language != options_.language) noDictionaryTold_ = noThesaurusTold_ = false;
    ReloadConfiguration();
}

std::vector<std::string> TdmQ4RXMLEditor::Languages() { return engine_.Languages(places_); }

std::string TdmQ4RXMLEditor::PersonalWordListFile() const {
    // Uses options_ as it stands and loads nothing; the callers here run EnsureConfig first.
    return PersonalWordListPath(configDirectory_, options_);
}

bool TdmQ4RXMLEditor::EnsureDictionary() {
    EnsureConfig();
    if (!checkerTried_) {
        // Marked before opening, so a missing dictionary is not searched for again on each call,
        // only after a reload.
        checkerTried_ = true;
        checker_ = engine_.OpenChecker(places_, options_.language);
        if (checker_) {
            try {
                for (const std::string& word : ReadWordList(PersonalWordListFile())) checker_->AddWord(word);
            } catch (const Exception& error) {
                // An unreadable personal list costs only its words; the dictionary stays in use.
                Logger().LogUserWarning(error.Message());
            }
            // A newly opened checker knows nothing of the words ignored earlier in the run.
            for (const std::string& word : ignored_) checker_->AddWord(word);
        }
    }
    if (checker_) return true;
    TellOnce(noDictionaryTold_, NoDictionaryMessage(options_.language));
    return false;
}

bool TdmQ4RXMLEditor::EnsureThesaurus() {
    EnsureConfig();
    if (!thesaurusTried_) {
        thesaurusTried_ = true;
        thesaurus_ = engine_.OpenThesaurus(places_, options_.language);
    }
    if (thesaurus_) return true;
    TellOnce(noThesaurusTold_, NoThesaurusMessage(options_.language));
    return false;
}

bool TdmQ4RXMLEditor::IsMisspelled(const std::string& word) {
    // This answer is not cached, so the word gets a real check once a dictionary is loaded.
    if (!checker_ || word.empty()) return false;
    if (const auto it = known_.find(word); it != known_.end()) return it->second;
    const bool misspelled = !ignored_.contains(word) && !checker_->Check(word);
    known_.emplace(word, misspelled);
    return misspelled;
}

std::vector<std::string> TdmQ4RXMLEditor::Suggestions(const std::string& word) {
    return checker_ ? checker_->Suggest(word) : std::vector<std::string>();
}

void TdmQ4RXMLEditor::IgnoreAll(const std::string& word) {
    ignored_.insert(word);
    // Overwrites a cached "misspelled" verdict, which IsMisspelled would otherwise keep returning.
    known_[word] = false;
    if (checker_) checker_->AddWord(word);
}

void TdmQ4RXMLEditor::AddToPersonalWords(const std::string& word) {
    EnsureConfig();
    // Written first: if this throws, the word is not accepted in memory either.
    AddToWordList(PersonalWordListFile(), word);
    known_[word] = false;
    if (checker_) checker_->AddWord(word);
}

std::vector<TextWord> TdmQ4RXMLEditor::MisspelledWords(std::string_view text) {
    std::vector<TextWord> misspelled;
    if (!checker_) return misspelled;
    // Starts and lengths are byte positions in the text as given; only the copy handed to the
    // checker is converted to UTF-8.
    for (const TextWord& word : XMLTextWords(text))
        if (IsMisspelled(WordAsUTF8(text.substr(word.start, word.length)))) misspelled.push_back(word);
    return misspelled;
}

// Leaves the caret just behind the new word, and CheckSpelling reads it back as its next position.
// Replacing 3 bytes at 10 with 5 bytes puts it at 15.
void TdmQ4RXMLEditor::ReplaceWord(TqsSyntaxMemo& memo, int start, int length, const std::string& utf8) {
    const std::string bytes = ReplacementBytes(memo.GetText(), utf8);
    memo.ReplaceRange(start, length, bytes);
    memo.SetSelection(start + static_cast<int>(bytes.size()), 0);
}

// Each round reads the text again, lists its misspelled words and takes the first one at or after
// position. Starting afresh is needed because a replacement shifts the offsets behind it and an
// accepted word drops out of the list.
void TdmQ4RXMLEditor::CheckSpelling(TqsSyntaxMemo& memo) {
    SetUsed();
    QS_ASSERT(CheckerOf(memo) != nullptr, kUnit);
    if (!EnsureDictionary()) return;
    HideSelectionOff visibleSelection(memo);
    std::unique_ptr<ISpellCheckDialog> dialog = Windows().checkDialog ? Windows().checkDialog() : nullptr;
    std::map<std::string, std::string> changeAll;
    int position = 0;
    for (;;) {
        const std::string text = memo.GetText();
        const std::vector<TextWord> words = MisspelledWords(text);
        const auto next =
            std::find_if(words.begin(), words.end(), [&](const TextWord& w) { return w.start >= position; });
        if (next == words.end()) break;
        const TextWord word = *next;
        const std::string utf8 = WordAsUTF8(std::string_view(text).substr(word.start, word.length));
        // A word already answered with Change All is replaced without asking. The map lasts for
        // this one check.
        if (const auto it = changeAll.find(utf8); it != changeAll.end()) {
            ReplaceWord(memo, word.start, word.length, it->second);
            // Continuing behind the replacement keeps the loop moving even if the replacement is
            // itself misspelled.
            position = memo.SelStart();
            continue;
        }
        memo.SetSelection(word.start, word.length);
        // Without a dialog the check stops at the word, left selected.
        if (!dialog) {
            RecheckAttached();
            return;
        }
        const TextLineColumn at = TextLineIndex(text).At(word.start);
        const SpellCheckAnswer answer = dialog->Ask({utf8, Suggestions(utf8), at.line, at.column});
        switch (answer.action) {
        case SpellCheckAction::ChangeAll:
            changeAll[utf8] = answer.replacement;
            // Change All also replaces the occurrence being asked about.
            [[fallthrough]];
        case SpellCheckAction::Change:
            ReplaceWord(memo, word.start, word.length, answer.replacement);
            position = memo.SelStart();
            break;
        case SpellCheckAction::Ignore:
            // Skips this occurrence only: a word at 20 of length 4 moves position to 24, and the
            // same word further on is asked about again.
            position = word.start + word.length;
            break;
        case SpellCheckAction::IgnoreAll:
            // Position can stay where it is, since the word now counts as correct and the next
            // round finds the one after it. Add works the same way.
            IgnoreAll(utf8);
            break;
        case SpellCheckAction::Add:
            AddToPersonalWords(utf8);
            break;
        case SpellCheckAction::Cancel:
            // Changes and accepted words from before the Cancel remain, so the memos still need a
            // recheck.
            RecheckAttached();
            return;
        }
    }
    RecheckAttached();
    UIHost().MessageBox(DialogKind::Information, kSpellingCheckCompleteText, DialogButtons::Ok);
}

void TdmQ4RXMLEditor::SetLiveSpelling(TqsSyntaxMemo& memo, bool on) {
    SetUsed();
    TSyntaxMemoAddictSpell* checker = CheckerOf(memo);
    QS_ASSERT(checker != nullptr, kUnit);
    WaitCursorScope wait;
    // Turning on is reduced to off before either flag is set, so the memo and its checker always
    // get the same value.
    if (on && !EnsureDictionary()) on = false;
    memo.SetLiveSpelling(on);
    checker->SetLiveSpelling(on);
}

void TdmQ4RXMLEditor::Thesaurus(TqsSyntaxMemo& memo) {
    SetUsed();
    if (!EnsureThesaurus()) return;
    const std::string text = memo.GetText();
    const int caret = memo.SelStart();
    const std::vector<TextWord> words = XMLTextWords(text);
    const auto word = std::find_if(words.begin(), words.end(), [&](const TextWord& w) {
        // Both ends count: a word at 5 of length 4 matches a caret from 5 to 9, so a caret just
        // behind a word still finds it.
        return w.start <= caret && caret <= w.start + w.length;
    });
    if (word == words.end()) {
        Beep();
        return;
    }
    const std::string utf8 = WordAsUTF8(std::string_view(text).substr(word->start, word->length));
    const std::vector<ThesaurusMeaning> meanings = thesaurus_->Lookup(utf8);
    std::string replacement;
    // No dialog, a cancelled one or an empty choice leaves the text as it was.
    if (!Windows().thesaurusDialog || !Windows().thesaurusDialog(utf8, meanings, replacement) || replacement.empty())
        return;
    ReplaceWord(memo, word->start, word->length, replacement);
}

void TdmQ4RXMLEditor::ShowSpellOptions() {
    SetUsed();
    EnsureConfig();
    SpellOptionsEdit edit{options_, Languages(), ReadWordList(PersonalWordListFile())};
    const SpellOptions oldOptions = options_;
    // Kept to tell whether the dialog changed the list; an unchanged list is not written.
    const std::vector<std::string> oldWords = edit.personalWords;
    if (!Windows().optionsDialog || !Windows().optionsDialog(edit)) return;
    WriteSpellOptions(configDirectory_, edit.options);
    // The words shown came from the list the old options name: edits go back
    // there, never over another list the new options may name.
    if (edit.personalWords != oldWords)
        WriteWordList(PersonalWordListPath(configDirectory_, oldOptions), edit.personalWords);
    if (edit.options.language != oldOptions.language) noDictionaryTold_ = noThesaurusTold_ = false;
    // Must follow both writes, because it reads the options back from disk and the personal list
    // is read again with the next dictionary.
    AddictSpellConfigChanged();
}

void TdmQ4RXMLEditor::AddictSpellConfigChanged() {
    ReloadConfiguration();
    // Without an application, manager or containers the view loop is skipped, but the attached
    // checkers below are still rechecked.
    if (const IntfPtr<IqsQ4XApplication>& app = TheQ4XApp()) {
        const IntfPtr<IqsDocViewManager> manager = app->GetDocViewManager();
        const IntfPtr<IqsViewContainers> containers = manager ? manager->GetViewContainers() : nullptr;
        for (int i = 0; containers && i < containers->GetCount(); ++i) {
            const IntfPtr<IqsViews> views = containers->GetItem(i)->GetViews();
            for (int j = 0; views && j < views->GetCount(); ++j)
                if (const auto config = Supports<IqsXMLEditorSpellConfig>(views->GetItem(j).get()))
                    config->ReloadSpellConfiguration();
        }
    }
    RecheckAttached();
}

void TdmQ4RXMLEditor::RecheckAttached() {
    // A copy: a recheck may switch live spelling off, never detach.
    const auto checkers = checkers_;
    for (const auto& [memo, checker] : checkers) checker->Recheck();
}

// Both pointers are borrowed, so a pair must be detached before either object goes away. Attaching
// the same memo again replaces its checker.
void TdmQ4RXMLEditor::AttachChecker(TqsSyntaxMemo& memo, TSyntaxMemoAddictSpell& checker) { checkers_[&memo] = &checker; }

void TdmQ4RXMLEditor::DetachChecker(TqsSyntaxMemo& memo) { checkers_.erase(&memo); }

TSyntaxMemoAddictSpell* TdmQ4RXMLEditor::CheckerOf(TqsSyntaxMemo& memo) const {
    const auto it = checkers_.find(&memo);
    return it == checkers_.end() ? nullptr : it->second;
}

namespace {

std::unique_ptr<TdmQ4RXMLEditor>& ModuleSlot() {
    // A function-local static is made on first use, so it is ready even when called during
    // start-up of other static objects.
    static std::unique_ptr<TdmQ4RXMLEditor> module;
    return module;
}

}  // namespace

// A module installed earlier through SetXMLEditorDataModule is returned as it is; the defaults are
// used only for an empty slot.
TdmQ4RXMLEditor& XMLEditorDataModule() {
    std::unique_ptr<TdmQ4RXMLEditor>& slot = ModuleSlot();
    if (!slot)
        slot = std::make_unique<TdmQ4RXMLEditor>(DefaultSpellingPlaces(ProgramDirectory()), SpellConfigDirectory(),
                                                 TheSpellingEngine());
    return *slot;
}

bool XMLEditorDataModuleExists() { return ModuleSlot() != nullptr; }

// The previous module is destroyed here along with its attached checkers map, ignored words and
// told flags, so references obtained from XMLEditorDataModule before this call must no longer be
// used.
void SetXMLEditorDataModule(std::unique_ptr<TdmQ4RXMLEditor> module) { ModuleSlot() = std::move(module); }

}  // namespace vessaro
