#pragma once
// The spelling windows the data module opens, as seams: the check dialog
// (asked once per misspelled word while a check runs), the options dialog
// and the thesaurus dialog. The Qt layer installs real dialogs; without
// them a check stops at the first word and the other two change nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/spelling/spell_checker.h"
#include "foundation/spelling/spell_config.h"

namespace vessaro {

enum class SpellCheckAction { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel };

struct SpellCheckQuestion {
    std::string word;  // UTF-8
    std::vector<std::string> suggestions;
    int line = 1;  // 1-based line and byte column of the word
    int column = 1;
};

struct SpellCheckAnswer {
    SpellCheckAction action = SpellCheckAction::Cancel;
    std::string replacement;  // UTF-8; for Change and Change All
};

// One check run's dialog: made when the check starts, asked for every
// misspelled word, dropped when the check ends.
class ISpellCheckDialog {
public:
    virtual ~ISpellCheckDialog() = default;
    virtual SpellCheckAnswer Ask(const SpellCheckQuestion& question) = 0;
};

// What the options dialog shows and edits.
struct SpellOptionsEdit {
    SpellOptions options;
    std::vector<std::string> languages;      // the dictionaries found
    std::vector<std::string> personalWords;  // of the options' personal word list
};

struct XMLEditorSpellingWindows {
    std::function<std::unique_ptr<ISpellCheckDialog>()> checkDialog;
    // True when the user confirmed; the edit then holds the new values.
    std::function<bool(SpellOptionsEdit& edit)> optionsDialog;
    // True when the user chose a replacement for the word.
    std::function<bool(const std::string& word, const std::vector<ThesaurusMeaning>& meanings,
                       std::string& replacement)>
        thesaurusDialog;
};

// The windows new data modules get (the Qt layer installs its dialogs at
// start-up).
void InstallXMLEditorSpellingWindows(XMLEditorSpellingWindows windows);
const XMLEditorSpellingWindows& InstalledXMLEditorSpellingWindows();

}  // namespace vessaro
