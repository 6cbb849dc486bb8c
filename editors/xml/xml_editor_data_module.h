#pragma once
// TdmQ4RXMLEditor: the XML editors' shared spelling. It keeps the user's
// spelling options (Spell.cfg), the dictionary and the thesaurus of their
// language, the personal word list, the words ignored for this run and the
// used flag, and runs the spelling operations on a memo: the check with its
// dialog, live spelling on and off, the thesaurus at the caret, the options
// dialog. The dictionary loads on first use; when none is found the user is
// told once per run (and the log gets a user warning), and live spelling
// stays off. The thesaurus alike.
//
// One module per run, made by the editors' registration at start-up or by
// the first XML editor view (XMLEditorDataModule()).

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "editors/memo/syntax_memo.h"
#include "editors/xml/spelling_windows.h"
#include "foundation/spelling/spell_checker.h"
#include "foundation/spelling/spell_config.h"
#include "foundation/spelling/xml_words.h"

namespace vessaro {

// Told when a check has gone through the whole text.
inline constexpr const char* kSpellingCheckCompleteText = "The spelling check is complete.";

class TSyntaxMemoAddictSpell;

class TdmQ4RXMLEditor {
public:
    // Spelling along the places, configuration in configDirectory, through
    // the engine (which must outlive the module).
    TdmQ4RXMLEditor(SpellingPlaces places, std::string configDirectory, ISpellingEngine& engine);
    ~TdmQ4RXMLEditor();
    TdmQ4RXMLEditor(const TdmQ4RXMLEditor&) = delete;
    TdmQ4RXMLEditor& operator=(const TdmQ4RXMLEditor&) = delete;

    // --- The operations of the editor windows ---
    // The options dialog; on confirming, the options and the personal word
    // list are written and AddictSpellConfigChanged runs.
    void ShowSpellOptions();
    // The thesaurus on the word at the memo's caret; a chosen synonym
    // replaces the word.
    void Thesaurus(TqsSyntaxMemo& memo);
    // Sets the memo's live-spelling flag and its spell checker's live
    // spelling. Without a dictionary both stay off (the user is told once).
    void SetLiveSpelling(TqsSyntaxMemo& memo, bool on);
    // Checks the memo's text from its start with the check dialog; at the
    // end (not after Cancel) the user is told the check is complete.
    void CheckSpelling(TqsSyntaxMemo& memo);
    // The configuration changed: every view of the document/view manager
    // that is an IqsXMLEditorSpellConfig reloads it. The memos' checkers
    // attached to this module recheck their text too.
    void AddictSpellConfigChanged();
    // Set the first time a spelling operation runs.
    bool Used() const { return used_; }

    // --- Spelling state ---
    const SpellingPlaces& Places() const { return places_; }
    const std::string& ConfigDirectory() const { return configDirectory_; }
    const SpellOptions& Options();
    // Writes the options (Spell.cfg) and reloads the dictionary.
    void SetOptions(const SpellOptions& options);
    std::vector<std::string> Languages();
    std::string PersonalWordListFile() const;
    // Re-reads Spell.cfg and the personal word list; the dictionary loads
    // again on next use. AddictSpellConfigChanged does it once before the
    // views reload.
    void ReloadConfiguration();
    // Loads the dictionary when not yet done; false (after telling the user
    // once) when none is found.
    bool EnsureDictionary();
    bool HasDictionary() const { return checker_ != nullptr; }
    // Whether the UTF-8 word is misspelled; false without a dictionary.
    bool IsMisspelled(const std::string& word);
    std::vector<std::string> Suggestions(const std::string& word);
    // Ignore All: accepted until the program ends.
    void IgnoreAll(const std::string& word);
    // Add: written to the personal word list and accepted.
    void AddToPersonalWords(const std::string& word);
    // Whether the user was told that no dictionary was found.
    bool ToldNoDictionary() const { return noDictionaryTold_; }

    // The misspelled words of a text outside markup, in text order.
    std::vector<TextWord> MisspelledWords(std::string_view text);

    // The seams of the dialogs (by default the installed ones, as they are
    // when a dialog opens).
    void SetWindows(XMLEditorSpellingWindows windows) { windows_ = std::move(windows); }
    const XMLEditorSpellingWindows& Windows() const {
        return windows_ ? *windows_ : InstalledXMLEditorSpellingWindows();
    }

    // --- Memos with their checkers (kept by TSyntaxMemoAddictSpell) ---
    void AttachChecker(TqsSyntaxMemo& memo, TSyntaxMemoAddictSpell& checker);
    void DetachChecker(TqsSyntaxMemo& memo);
    TSyntaxMemoAddictSpell* CheckerOf(TqsSyntaxMemo& memo) const;

private:
    void EnsureConfig();
    void TellOnce(bool& told, const std::string& text);
    void ReplaceWord(TqsSyntaxMemo& memo, int start, int length, const std::string& utf8);
    void RecheckAttached();
    bool EnsureThesaurus();
    void SetUsed() { used_ = true; }

    SpellingPlaces places_;
    std::string configDirectory_;
    ISpellingEngine& engine_;
    std::optional<XMLEditorSpellingWindows> windows_;
    SpellOptions options_;
    bool configRead_ = false;
    std::unique_ptr<ISpellChecker> checker_;
    bool checkerTried_ = false;
    std::unique_ptr<IThesaurus> thesaurus_;
    bool thesaurusTried_ = false;
    std::set<std::string> ignored_;
    std::unordered_map<std::string, bool> known_;  // word -> misspelled
    bool noDictionaryTold_ = false;
    bool noThesaurusTold_ = false;
    bool used_ = false;
    std::map<TqsSyntaxMemo*, TSyntaxMemoAddictSpell*> checkers_;
};

// The module of the run: made with the program's places and the user's
// configuration directory when missing.
TdmQ4RXMLEditor& XMLEditorDataModule();
// Whether it was made.
bool XMLEditorDataModuleExists();
// Replaces the module of the run (tests: their own places and directory);
// nullptr drops it.
void SetXMLEditorDataModule(std::unique_ptr<TdmQ4RXMLEditor> module);

}  // namespace vessaro
