#pragma once
// The user's spelling configuration: "Spell.cfg" (the language and the
// personal word list) and the personal word list itself ("<user>.adu",
// one word a line, UTF-8), both in $XDG_CONFIG_HOME/vessaro/spellchecking/
// (~/.config when the variable is unset). Files are written through a
// temporary file renamed over the old one.
//
// Spell.cfg is lines "Key=Value" ("Language", "PersonalWordList"); unknown
// keys and lines without "=" are passed over, so an older or newer file
// still reads.

#include <string>
#include <vector>

namespace vessaro {

inline constexpr const char* kDefaultSpellLanguage = "en_US";

struct SpellOptions {
    std::string language = kDefaultSpellLanguage;
    // A name in the configuration directory or an absolute path; empty for
    // "<user>.adu".
    std::string personalWordList;
    bool operator==(const SpellOptions&) const = default;
};

// $XDG_CONFIG_HOME/vessaro/spellchecking/, with the trailing "/".
std::string SpellConfigDirectory();

// The options of Spell.cfg in the directory; the defaults when it has none.
SpellOptions ReadSpellOptions(const std::string& directory);
// Writes Spell.cfg into the directory, making the directory when missing.
// Raises EFileError naming the file when it cannot.
void WriteSpellOptions(const std::string& directory, const SpellOptions& options);

// The user's login name for "<user>.adu" ("user" when it has none).
std::string SpellUserName();
// The path of the personal word list the options name.
std::string PersonalWordListPath(const std::string& directory, const SpellOptions& options);

// The words of a word list, in file order; empty when the file is missing.
std::vector<std::string> ReadWordList(const std::string& fileName);
// Adds the word to the list's file (once), making the file when missing.
void AddToWordList(const std::string& fileName, const std::string& word);
// Writes the words as the whole list.
void WriteWordList(const std::string& fileName, const std::vector<std::string>& words);

}  // namespace vessaro
