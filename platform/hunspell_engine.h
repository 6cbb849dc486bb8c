#pragma once
// The spelling engine of the program: dictionaries through Hunspell
// ("<language>.aff" with "<language>.dic"), thesauri through MyThes
// ("th_<language>_v2.idx" with ".dat"). Each dictionary keeps words in the
// byte encoding its .aff names (SET); words are converted from and to UTF-8
// with iconv. A word the dictionary's encoding cannot hold is misspelled,
// without suggestions.

#include <string>

#include "foundation/spelling/spell_checker.h"

namespace vessaro {

class HunspellEngine final : public ISpellingEngine {
public:
    std::vector<std::string> Languages(const SpellingPlaces& places) override;
    std::unique_ptr<ISpellChecker> OpenChecker(const SpellingPlaces& places, const std::string& language) override;
    std::unique_ptr<IThesaurus> OpenThesaurus(const SpellingPlaces& places, const std::string& language) override;
};

// The one engine of the program.
ISpellingEngine& TheSpellingEngine();

// Where the program looks: "spellchecking/dictionaries" below the program's
// directory, then Debian's /usr/share/hunspell and /usr/share/myspell/dicts
// for dictionaries, /usr/share/mythes for thesauri.
SpellingPlaces DefaultSpellingPlaces(const std::string& programDirectory);

// The file names without extension ("/usr/share/hunspell/en_US") of the
// language's dictionary or thesaurus; empty when not found.
std::string FindDictionaryFiles(const SpellingPlaces& places, const std::string& language);
std::string FindThesaurusFiles(const SpellingPlaces& places, const std::string& language);

}  // namespace vessaro
