#pragma once
// The spelling interfaces: a dictionary of one language that checks words
// and suggests others, a thesaurus of meanings and synonyms, and the engine
// that finds and opens both along a list of directories. Words go in and
// come out as UTF-8; an engine converts them to its dictionary's encoding.
// The engine over Hunspell and MyThes lives in platform/.

#include <memory>
#include <string>
#include <vector>

namespace vessaro {

class ISpellChecker {
public:
    virtual ~ISpellChecker() = default;
    virtual std::string Language() const = 0;
    // Whether the word is spelled right (or was added).
    virtual bool Check(const std::string& word) = 0;
    // The dictionary's suggestions, best first; may be empty.
    virtual std::vector<std::string> Suggest(const std::string& word) = 0;
    // Accepts the word from now on (personal words, Ignore All).
    virtual void AddWord(const std::string& word) = 0;
};

struct ThesaurusMeaning {
    std::string definition;
    std::vector<std::string> synonyms;
    bool operator==(const ThesaurusMeaning&) const = default;
};

class IThesaurus {
public:
    virtual ~IThesaurus() = default;
    virtual std::string Language() const = 0;
    // The meanings of the word; empty when the thesaurus lacks it.
    virtual std::vector<ThesaurusMeaning> Lookup(const std::string& word) = 0;
};

// Where dictionaries and thesauri are looked for, first match wins.
struct SpellingPlaces {
    std::vector<std::string> dictionaryDirectories;
    std::vector<std::string> thesaurusDirectories;
};

class ISpellingEngine {
public:
    virtual ~ISpellingEngine() = default;
    // The languages with a dictionary (both of its files) in the places,
    // sorted, each once.
    virtual std::vector<std::string> Languages(const SpellingPlaces& places) = 0;
    // The dictionary of the language; nullptr when none is found.
    virtual std::unique_ptr<ISpellChecker> OpenChecker(const SpellingPlaces& places, const std::string& language) = 0;
    // The thesaurus "th_<language>_v2"; nullptr when none is found.
    virtual std::unique_ptr<IThesaurus> OpenThesaurus(const SpellingPlaces& places, const std::string& language) = 0;
};

// What the user is told when no dictionary or thesaurus is found.
std::string NoDictionaryMessage(const std::string& language);
std::string NoThesaurusMessage(const std::string& language);

}  // namespace vessaro
