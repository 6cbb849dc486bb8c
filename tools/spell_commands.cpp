// spell: the misspelled words of an XML file outside its markup, as the
// XML editor's spelling sees them, with the dictionary's suggestions.

#include <iostream>
#include <string>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/spelling/spell_checker.h"
#include "foundation/spelling/spell_config.h"
#include "foundation/spelling/xml_words.h"
#include "framework/components/program_directories.h"
#include "platform/hunspell_engine.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

constexpr const char* kSpellUsage = "spell [--lang L] FILE";

// Returns 2 for wrong arguments, 1 when the language has no dictionary, and 0 otherwise, even when
// misspelled words were listed.
int Spell(const std::vector<std::string>& args, std::ostream& out) {
    std::string language = kDefaultSpellLanguage;
    std::vector<std::string> positional;
    bool unknownOption = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A --lang at the very end has no value to take, so it falls through to the last branch
        // and counts as an unknown option. Only a leading "--" marks an option; "-x" would be
        // taken as a file name.
        if (args[i] == "--lang" && i + 1 < args.size())
            language = args[++i];
        else if (args[i].rfind("--", 0) != 0)
            positional.push_back(args[i]);
        else
            unknownOption = true;
    }
    if (unknownOption || positional.size() != 1) {
        std::cerr << "vessaro-tool: usage: vessaro-tool " << kSpellUsage << '\n';
        return 2;
    }
    const std::string text = ReadFileBytes(positional[0]);
    const std::unique_ptr<ISpellChecker> checker =
        TheSpellingEngine().OpenChecker(DefaultSpellingPlaces(ProgramDirectory()), language);
    // No checker means no dictionary for this language. The message goes to the normal output, not
    // to standard error.
    if (!checker) {
        out << NoDictionaryMessage(language) << '\n';
        return 1;
    }
    // The line index and the word list are both made from the same bytes, which is what lets
    // word.start be looked up here. Changing the text between the two would shift the reported
    // places.
    const TextLineIndex lines(text);
    for (const TextWord& word : XMLTextWords(text)) {
        // The checker takes UTF-8, while start and length count bytes of the file as read, so each
        // word is cut out first and then converted.
        const std::string utf8 = WordAsUTF8(std::string_view(text).substr(word.start, word.length));
        if (checker->Check(utf8)) continue;
        const TextLineColumn at = lines.At(word.start);
        out << at.line << ':' << at.column << ' ' << utf8 << ':';
        const std::vector<std::string> suggestions = checker->Suggest(utf8);
        // The first suggestion follows a blank, later ones a comma: "3:7 teh: the, ten". Without
        // suggestions the line ends at the colon.
        for (std::size_t i = 0; i < suggestions.size(); ++i) out << (i == 0 ? " " : ", ") << suggestions[i];
        out << '\n';
    }
    return 0;
}

}  // namespace

void AddSpellCommands(CommandTable& table) {
    table.push_back({"spell", "[--lang L] FILE",
                     "prints <line>:<column> <word>: <suggestions> for each misspelled word outside the markup "
                     "(language en_US unless --lang says other)",
                     kAnyArgumentCount, Spell});
}

}  // namespace vessaro::tool
