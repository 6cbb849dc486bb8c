// The spelling engine over the dictionaries Debian installs, and dictionaries
// of our own in other encodings.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/byte_encoding.h"
#include "platform/hunspell_engine.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// The program directory "/nowhere" holds nothing, so only dictionaries installed on the machine
// can be found. Tests that need real US English ask here first and skip instead of failing where
// the package is absent.
bool HasUSEnglish() { return !FindDictionaryFiles(DefaultSpellingPlaces("/nowhere"), "en_US").empty(); }

// Having nothing to open is an ordinary result, not an error: the openers give null and the
// language list is empty, so callers must test the pointer before using it.
TEST(HunspellEngine, NothingIsFoundAlongAnEmptySearchPath) {
    HunspellEngine engine;
    EXPECT_EQ(engine.OpenChecker({}, "en_US"), nullptr);
    EXPECT_EQ(engine.OpenThesaurus({}, "en_US"), nullptr);
    EXPECT_TRUE(engine.Languages({}).empty());
    // The same holds with the usual directories in the path when the language has no dictionary.
    EXPECT_EQ(engine.OpenChecker(DefaultSpellingPlaces("/nowhere"), "xx_XX"), nullptr);
}

TEST(HunspellEngine, TheProgramsOwnDictionariesComeFirst) {
    ScratchDirectory scratch;
    // DefaultSpellingPlaces is given the program's directory, and the program's own dictionaries
    // are looked for in this subdirectory of it.
    const std::string own = scratch.File("spellchecking/dictionaries");
    std::filesystem::create_directories(own);
    WriteFileAtomically(own + "/en_US.aff", "SET UTF-8\n");
    // A .dic file opens with its number of entries, here 1, and the words follow one to a line.
    WriteFileAtomically(own + "/en_US.dic", "1\nVessaro\n");
    const SpellingPlaces places = DefaultSpellingPlaces(scratch.Path());
    // The result is the path without an extension; the .aff and .dic files share it.
    EXPECT_EQ(FindDictionaryFiles(places, "en_US"), own + "/en_US");
    // The engine is a temporary that is gone after this statement, so the checker has to work
    // without it.
    const auto checker = HunspellEngine().OpenChecker(places, "en_US");
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->Check("Vessaro"));
    // An installed en_US would accept "house". Its refusal shows that the program's own dictionary
    // replaces the installed one and is not merged with it.
    EXPECT_FALSE(checker->Check("house"));
    // A language name never leads out of the directories.
    EXPECT_EQ(FindDictionaryFiles(places, "../dictionaries/en_US"), "");
}

TEST(HunspellEngine, USEnglishChecksAndSuggests) {
    if (!HasUSEnglish()) GTEST_SKIP() << "hunspell-en-us is not installed";
    HunspellEngine engine;
    const auto checker = engine.OpenChecker(DefaultSpellingPlaces("/nowhere"), "en_US");
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->Check("receive"));
    EXPECT_FALSE(checker->Check("recieve"));
    const auto suggestions = checker->Suggest("recieve");
    // Only the presence of the right word is checked, because the number and order of suggestions
    // depend on the installed dictionary.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "receive"), suggestions.end());
    // An added word counts at once in the checker it was added to; no reopening is needed.
    checker->AddWord("Vessaro");
    EXPECT_TRUE(checker->Check("Vessaro"));
    const auto languages = engine.Languages(DefaultSpellingPlaces("/nowhere"));
    EXPECT_NE(std::find(languages.begin(), languages.end(), "en_US"), languages.end());
}

TEST(HunspellEngine, ALatinOneDictionaryTakesAndGivesUTF8) {
    ScratchDirectory scratch;
    // TRY lists the letters Hunspell puts in place of others when it looks for suggestions. With
    // the byte E9 (é) among them, "cafe" can lead to "café".
    WriteFileAtomically(scratch.File("fr_XX.aff"), "SET ISO8859-1\nTRY abcdefghijklmnopqrstuvwxyz\xE9\n");
    WriteFileAtomically(scratch.File("fr_XX.dic"), "2\ncaf\xE9\nna\xEFve\n");
    const auto checker = HunspellEngine().OpenChecker({{scratch.Path()}, {}}, "fr_XX");
    ASSERT_NE(checker, nullptr);
    // These are the very bytes stored in the dictionary, yet callers speak UTF-8, where a lone E9
    // at the end of a word is malformed.
    EXPECT_FALSE(checker->Check("caf\xE9"));          // not UTF-8: not the word
    EXPECT_FALSE(checker->Check("caf\xE2\x82\xAC"));  // the euro sign is not Latin-1
    const auto suggestions = checker->Suggest("cafe");
    // The stored byte E9 comes back as the two bytes C3 A9, so suggestions are converted on the
    // way out just as words are on the way in.
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "caf\xC3\xA9"), suggestions.end());
}

TEST(HunspellEngine, TheThesaurusGivesMeaningsAndSynonyms) {
    const SpellingPlaces places = DefaultSpellingPlaces("/nowhere");
    if (FindThesaurusFiles(places, "en_US").empty()) GTEST_SKIP() << "mythes-en-us is not installed";
    const auto thesaurus = HunspellEngine().OpenThesaurus(places, "en_US");
    ASSERT_NE(thesaurus, nullptr);
    // The capital letter is deliberate: a word from the start of a sentence must still find its
    // entry.
    const auto meanings = thesaurus->Lookup("House");
    ASSERT_FALSE(meanings.empty());
    bool dwelling = false;
    for (const auto& meaning : meanings)
        dwelling = dwelling || std::find(meaning.synonyms.begin(), meaning.synonyms.end(), "dwelling") !=
                                   meaning.synonyms.end();
    EXPECT_TRUE(dwelling);  // listed as "dwelling (generic term)"
    // Antonyms are no synonyms.
    for (const auto& meaning : thesaurus->Lookup("big"))
        EXPECT_EQ(std::find(meaning.synonyms.begin(), meaning.synonyms.end(), "small"), meaning.synonyms.end());
    EXPECT_TRUE(thesaurus->Lookup("qwzx").empty());
}

// A table whose first line announces more entries than the file holds is
// named with its file and line before Hunspell sets room aside for them;
// counts the file can hold load.
TEST(HunspellEngine, AnAbsurdTableCountNamesTheDictionaryAndLine) {
    struct Case {
        // The whole text of the .aff file.
        std::string affix;
        std::string error;  // after "The dictionary <file> is damaged: "; empty when it loads
    };
    const Case cases[] = {
        {"SET UTF-8\nREP 1000000000\n", "line 2 (REP) announces 1000000000 entries, but only 0 lines follow."},
        {"SET UTF-8\nMAP 99999999999999999999999\nMAP ab\n",
         "line 2 (MAP) announces 99999999999999999999999 entries, but only 1 lines follow."},
        {"SET UTF-8\nPFX A Y 1\nPFX A 0 re .\nSFX B Y 500000000\nSFX B 0 s .\n",
         "line 4 (SFX) announces 500000000 entries, but only 1 lines follow."},
        {"SET UTF-8\r\nBREAK 1000000000\r\n", "line 2 (BREAK) announces 1000000000 entries, but only 0 lines follow."},
        {"SET UTF-8\nREP 2\nREP ph f\nREP f ph\nPFX A Y 1\nPFX A 0 re .\n", ""},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        WriteFileAtomically(scratch.File("xx_XX.aff"), c.affix);
        // The flag A ties "word" to the prefix table A of the last case.
        WriteFileAtomically(scratch.File("xx_XX.dic"), "1\nword/A\n");
        const SpellingPlaces places{{scratch.Path()}, {}};
        try {
            const auto checker = HunspellEngine().OpenChecker(places, "xx_XX");
            // Reached only when opening raised nothing, so a case that expects an error fails
            // here.
            EXPECT_EQ(c.error, "") << c.affix;
            ASSERT_NE(checker, nullptr);
            // "reword" is not in the .dic file. It is accepted only if the prefix rule after the
            // REP table was loaded too: "re" + "word".
            EXPECT_TRUE(checker->Check("reword"));
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "The dictionary " + scratch.File("xx_XX.aff") + " is damaged: " + c.error) << c.affix;
        }
    }
}

TEST(ByteEncoding, ConvertsBothWaysAndRefusesWhatItCannotHold) {
    const ByteEncoding latin1("ISO8859-1");
    EXPECT_FALSE(latin1.IsUTF8());
    // The two bytes C3 AF become the single byte EF.
    EXPECT_EQ(latin1.FromUTF8("na\xC3\xAFve"), std::optional<std::string>("na\xEFve"));
    // A character the encoding lacks makes the whole conversion fail; no substitute is put in its
    // place.
    EXPECT_EQ(latin1.FromUTF8("\xE2\x82\xAC"), std::nullopt);
    EXPECT_EQ(latin1.ToUTF8("na\xEFve"), "na\xC3\xAFve");
    // Byte 80 is the euro sign in code page 1252, which Latin-1 does not have.
    EXPECT_EQ(ByteEncoding("microsoft-cp1252").ToUTF8("\x80"), "\xE2\x82\xAC");
    EXPECT_TRUE(ByteEncoding("UTF-8").IsUTF8());
    // An unknown encoding name raises nothing and is treated as UTF-8.
    EXPECT_TRUE(ByteEncoding("no-such-encoding").IsUTF8());
}

}  // namespace
}  // namespace vessaro
