// Reading and writing the spelling configuration and personal word lists.

#include "foundation/spelling/spell_config.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"

namespace vessaro {

namespace {

constexpr const char* kConfigFile = "Spell.cfg";

// Takes HOME when it is set and not empty, then the password entry, then "/tmp". getpwuid returns
// null for a user id without an entry, hence the test before pw_dir is read.
std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/tmp";
}

void MakeDirectoryFor(const std::string& fileName) {
    const std::filesystem::path parent = std::filesystem::path(fileName).parent_path();
    // A bare file name such as "a.adu" has no parent and needs no directory made.
    if (parent.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    // An existing directory sets no error, so the error code is tested and not the returned bool,
    // which is false in that case too.
    if (error) throw EFileError("Cannot create the directory " + parent.string() + ": " + error.message());
}

// The lines of a text over any line ends, without empty ones.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        // In CR LF the CR ends the line and the LF then meets an empty one, which is dropped:
        // "a\r\n\r\nb" gives "a" and "b".
        if (c == '\r' || c == '\n') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // Some other character exists here, so the second search succeeds too. For "  ab " first is 2
    // and the last is 3, giving a length of 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string SpellConfigDirectory() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory specification asks.
    const std::string base = configHome && configHome[0] == '/' ? configHome : HomeDirectory() + "/.config";
    return base + "/vessaro/spellchecking/";
}

SpellOptions ReadSpellOptions(const std::string& directory) {
    SpellOptions options;
    const std::string fileName = (std::filesystem::path(directory) / kConfigFile).string();
    if (!std::filesystem::exists(fileName)) return options;
    for (const std::string& line : LinesOf(ReadFileBytes(fileName))) {
        // The first "=" divides the line, so a value may hold further ones.
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        // An empty language keeps the value so far, while an empty word list is accepted because
        // it selects "<user>.adu". When a key is repeated, the later line wins.
        if (key == "Language" && !value.empty()) options.language = value;
        if (key == "PersonalWordList") options.personalWordList = value;
    }
    return options;
}

void WriteSpellOptions(const std::string& directory, const SpellOptions& options) {
    const std::string fileName = (std::filesystem::path(directory) / kConfigFile).string();
    MakeDirectoryFor(fileName);
    WriteFileAtomically(fileName,
                        "Language=" + options.language + "\nPersonalWordList=" + options.personalWordList + "\n");
}

std::string SpellUserName() {
    // The account entry comes before the environment here, the reverse of HomeDirectory.
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_name && *user->pw_name) return user->pw_name;
    const char* name = std::getenv("USER");
    return name && *name ? name : "user";
}

std::string PersonalWordListPath(const std::string& directory, const SpellOptions& options) {
    const std::string name = options.personalWordList.empty() ? SpellUserName() + ".adu" : options.personalWordList;
    // The name has at least one character, ".adu" being appended to the user name, so front() is
    // valid.
    if (name.front() == '/') return name;
    return (std::filesystem::path(directory) / name).string();
}

std::vector<std::string> ReadWordList(const std::string& fileName) {
    if (!std::filesystem::exists(fileName)) return {};
    std::vector<std::string> words;
    for (const std::string& line : LinesOf(ReadFileBytes(fileName)))
        if (const std::string word = Trimmed(line); !word.empty()) words.push_back(word);
    return words;
}

void AddToWordList(const std::string& fileName, const std::string& word) {
    std::vector<std::string> words = ReadWordList(fileName);
    // The comparison is exact, so "Word" and "word" are separate entries. A word already listed
    // leaves the file untouched.
    if (std::find(words.begin(), words.end(), word) != words.end()) return;
    words.push_back(word);
    WriteWordList(fileName, words);
}

void WriteWordList(const std::string& fileName, const std::vector<std::string>& words) {
    // The directory has to exist before the file can be written into it.
    MakeDirectoryFor(fileName);
    std::string text;
    for (const std::string& word : words) text += word + "\n";
    WriteFileAtomically(fileName, text);
}

}  // namespace vessaro
