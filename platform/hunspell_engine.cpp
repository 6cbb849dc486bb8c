// Dictionaries over Hunspell, thesauri over MyThes, and where to find them.

#include "platform/hunspell_engine.h"

#include <cstdio>  // mythes.hxx uses FILE without including it

#include <hunspell/hunspell.hxx>
#include <mythes.hxx>

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <set>
#include <system_error>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "platform/affix_file_check.h"
#include "platform/byte_encoding.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

// The error_code overload does not throw for a path that is missing or cannot be examined; the
// answer is then false.
bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Changes only the bytes A to Z. The bytes of multi-byte UTF-8 characters lie outside that range,
// so they pass through intact and an accented capital stays a capital.
std::string LowerASCII(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A synonym without the thesaurus's note on it ("home (generic term)");
// nullopt for an antonym.
std::optional<std::string> PlainSynonym(std::string synonym) {
    // Searches from the end so that only the last note goes: "bank (river) (generic term)" becomes
    // "bank (river)". Text that does not end in ")" is returned whole.
    const std::size_t note = synonym.rfind(" (");
    if (note == std::string::npos || synonym.empty() || synonym.back() != ')') return synonym;
    if (synonym.compare(note, std::string::npos, " (antonym)") == 0) return std::nullopt;
    synonym.erase(note);
    return synonym;
}

// Spell checking with one open dictionary. Words come in as UTF-8, are converted to the
// dictionary's encoding for Hunspell, and suggestions are converted back.
class HunspellChecker final : public ISpellChecker {
public:
    // The base is the path without extension. Members are initialized in the order of their
    // declaration, and encoding_ asks hunspell_ for its encoding, so hunspell_ must stay declared
    // first.
    HunspellChecker(const std::string& base, std::string language)
        : hunspell_((base + ".aff").c_str(), (base + ".dic").c_str()),
          encoding_(hunspell_.get_dict_encoding()),
          language_(std::move(language)) {}

    std::string Language() const override { return language_; }

    bool Check(const std::string& word) override {
        const std::optional<std::string> bytes = encoding_.FromUTF8(word);
        // A word that cannot be converted never reaches Hunspell and counts as misspelled.
        return bytes && hunspell_.spell(*bytes);
    }

    std::vector<std::string> Suggest(const std::string& word) override {
        const std::optional<std::string> bytes = encoding_.FromUTF8(word);
        if (!bytes) return {};
        std::vector<std::string> suggestions;
        // A suggestion that converts to an empty string is dropped, so callers get no blank
        // entries.
        for (const std::string& s : hunspell_.suggest(*bytes))
            if (std::string utf8 = encoding_.ToUTF8(s); !utf8.empty()) suggestions.push_back(std::move(utf8));
        return suggestions;
    }

    void AddWord(const std::string& word) override {
        // Hunspell's add changes the dictionary in memory, not the .dic file, so the word is lost
        // with this object. A word the encoding cannot hold is ignored without notice.
        if (const std::optional<std::string> bytes = encoding_.FromUTF8(word)) hunspell_.add(*bytes);
    }

private:
    Hunspell hunspell_;
    ByteEncoding encoding_;
    std::string language_;
};

// Looks up meanings in one open thesaurus, with the same conversion from and to UTF-8 as the spell
// checker. Here too the encoding comes from the library object, so mythes_ must be declared before
// encoding_.
class MyThesThesaurus final : public IThesaurus {
public:
    MyThesThesaurus(const std::string& base, std::string language)
        : mythes_((base + ".idx").c_str(), (base + ".dat").c_str()),
          encoding_(mythes_.get_th_encoding() ? mythes_.get_th_encoding() : "UTF-8"),
          language_(std::move(language)) {}

    std::string Language() const override { return language_; }

    std::vector<ThesaurusMeaning> Lookup(const std::string& word) override {
        std::vector<ThesaurusMeaning> meanings = LookupBytes(word);
        // The word is tried as written first, so an entry with capitals wins. Only when that finds
        // nothing is the lower-case form tried, as for "House" at the start of a sentence; a word
        // already in lower case is not looked up twice.
        if (meanings.empty() && LowerASCII(word) != word) meanings = LookupBytes(LowerASCII(word));
        return meanings;
    }

private:
    // Does one lookup and copies the result into our own types. An empty or unconvertible word
    // gives no meanings.
    std::vector<ThesaurusMeaning> LookupBytes(const std::string& word) {
        const std::optional<std::string> bytes = encoding_.FromUTF8(word);
        if (!bytes || bytes->empty()) return {};
        mentry* entries = nullptr;
        // MyThes allocates the entries and sets the pointer; they must go back to it through
        // CleanUpAfterLookup.
        const int count = mythes_.Lookup(bytes->c_str(), static_cast<int>(bytes->size()), &entries);
        std::vector<ThesaurusMeaning> meanings;
        for (int i = 0; i < count; ++i) {
            ThesaurusMeaning meaning;
            meaning.definition = entries[i].defn ? encoding_.ToUTF8(entries[i].defn) : std::string();
            // A definition loses its trailing note like a synonym does, but one marked as an
            // antonym is kept unchanged, since PlainSynonym returns nothing for it.
            if (const std::optional<std::string> plain = PlainSynonym(meaning.definition)) meaning.definition = *plain;
            for (int j = 0; j < entries[i].count; ++j) {
                if (!entries[i].psyns[j]) continue;
                const std::optional<std::string> synonym = PlainSynonym(encoding_.ToUTF8(entries[i].psyns[j]));
                // Duplicates are checked after the notes are gone, because "home (generic term)"
                // and "home (similar term)" both become "home". The order of the thesaurus is
                // kept.
                if (synonym && !synonym->empty() &&
                    std::find(meaning.synonyms.begin(), meaning.synonyms.end(), *synonym) == meaning.synonyms.end())
                    meaning.synonyms.push_back(*synonym);
            }
            meanings.push_back(std::move(meaning));
        }
        // Comes after the loop because the definitions and synonyms are read from the entries
        // until then. It needs the same count that Lookup returned.
        if (count > 0) mythes_.CleanUpAfterLookup(&entries, count);
        return meanings;
    }

    MyThes mythes_;
    ByteEncoding encoding_;
    std::string language_;
};

}  // namespace

std::string FindDictionaryFiles(const SpellingPlaces& places, const std::string& language) {
    // The language becomes part of a file name, so a slash is refused: it would make the name
    // point into another directory.
    if (language.empty() || language.find('/') != std::string::npos) return {};
    for (const std::string& directory : places.dictionaryDirectories) {
        const fs::path base = fs::path(directory) / language;
        // Both files must be in the same directory; a lone .aff is passed over and the search goes
        // on. The first directory with the pair wins.
        if (IsFile(base.string() + ".aff") && IsFile(base.string() + ".dic")) return base.string();
    }
    return {};
}

std::string FindThesaurusFiles(const SpellingPlaces& places, const std::string& language) {
    if (language.empty() || language.find('/') != std::string::npos) return {};
    for (const std::string& directory : places.thesaurusDirectories) {
        // For "en_US" the files are th_en_US_v2.idx and th_en_US_v2.dat.
        const fs::path base = fs::path(directory) / ("th_" + language + "_v2");
        if (IsFile(base.string() + ".idx") && IsFile(base.string() + ".dat")) return base.string();
    }
    return {};
}

std::vector<std::string> HunspellEngine::Languages(const SpellingPlaces& places) {
    // The set merges a language found in several directories and returns the names sorted.
    std::set<std::string> languages;
    for (const std::string& directory : places.dictionaryDirectories) {
        std::error_code error;
        // A directory that is missing or cannot be read sets the error and ends its own loop; the
        // error variable is fresh for the next directory, so the scan continues there.
        for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
            const fs::path& path = it->path();
            if (path.extension() != ".aff") continue;
            const std::string language = path.stem().string();
            // An .aff without its .dic is not listed, which matches what FindDictionaryFiles
            // accepts. "en_US.aff" is listed as "en_US".
            if (!language.empty() && IsFile(fs::path(path).replace_extension(".dic"))) languages.insert(language);
        }
    }
    return {languages.begin(), languages.end()};
}

std::unique_ptr<ISpellChecker> HunspellEngine::OpenChecker(const SpellingPlaces& places,
                                                           const std::string& language) {
    const std::string base = FindDictionaryFiles(places, language);
    // Null means that no dictionary was found; a dictionary that is found but needs too much
    // memory raises an Exception instead.
    if (base.empty()) return nullptr;
    const std::string affixFile = base + ".aff";
    // Has to run before the checker is made, because Hunspell reads the affix file in its
    // constructor.
    CheckAffixTableCounts(ReadFileBytes(affixFile), affixFile);
    try {
        return std::make_unique<HunspellChecker>(base, language);
    } catch (const std::bad_alloc&) {
        throw Exception("The dictionary " + affixFile + " could not be loaded: it asks for more memory than there is.");
    }
}

std::unique_ptr<IThesaurus> HunspellEngine::OpenThesaurus(const SpellingPlaces& places, const std::string& language) {
    const std::string base = FindThesaurusFiles(places, language);
    if (base.empty()) return nullptr;
    return std::make_unique<MyThesThesaurus>(base, language);
}

ISpellingEngine& TheSpellingEngine() {
    // Made at the first call and shared by all callers. The engine has no data members of its own;
    // the places are passed with each call.
    static HunspellEngine engine;
    return engine;
}

SpellingPlaces DefaultSpellingPlaces(const std::string& programDirectory) {
    // The program's own directory comes first in both lists, so its files win over the system's
    // for the same language.
    const std::string own = (fs::path(programDirectory) / "spellchecking" / "dictionaries").string();
    return {{own, "/usr/share/hunspell", "/usr/share/myspell/dicts"}, {own, "/usr/share/mythes"}};
}

}  // namespace vessaro
