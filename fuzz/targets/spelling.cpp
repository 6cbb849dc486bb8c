// Spelling's readers: the words of an XML text (each inside the text, after
// the one before, holding no markup character, its UTF-8 form valid) and
// Spell.cfg (read, written and read again to the same options).

#include <string>

#include "foundation/base/utf8_ansi.h"
#include "foundation/spelling/spell_config.h"
#include "foundation/spelling/xml_words.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

int Spelling(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string text(AsText(data, size));
    Expect([&] {
        const TextLineIndex lines(text);
        int end = 0;
        for (const TextWord& word : XMLTextWords(text)) {
            if (word.start < end || word.length <= 0 || word.start + word.length > static_cast<int>(text.size()))
                Finding("a word outside the text or overlapping the one before");
            end = word.start + word.length;
            const std::string bytes = text.substr(word.start, word.length);
            if (bytes.find_first_of("<>&;") != std::string::npos) Finding("a word holds a markup character");
            if (!IsUTF8Text(WordAsUTF8(bytes))) Finding("a word's UTF-8 form is not UTF-8");
            const TextLineColumn at = lines.At(word.start);
            if (at.line < 1 || at.column < 1) Finding("a word before the first line or column");
        }
    });
    const std::string directory = ScratchDirectory();
    WriteScratchFile("Spell.cfg", text);
    SpellOptions read;
    Expect([&] { read = ReadSpellOptions(directory); });
    Expect([&] {
        WriteSpellOptions(directory, read);
        if (!(ReadSpellOptions(directory) == read)) Finding("Spell.cfg does not read back as written");
    });
    return 0;
}

}  // namespace vessaro::fuzz
