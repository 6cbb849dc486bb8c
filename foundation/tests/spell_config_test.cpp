// The spelling configuration and the personal word list on disk.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/files/file_io.h"
#include "foundation/spelling/spell_checker.h"
#include "foundation/spelling/spell_config.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

TEST(SpellConfig, LivesInTheUsersConfigDirectory) {
    ScratchDirectory scratch;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv below may invalidate the string getenv returned. Afterwards old only
    // tells whether the variable was set, so that an unset one is removed again and not left
    // empty.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", scratch.Path().c_str(), 1);
    EXPECT_EQ(SpellConfigDirectory(), scratch.Path() + "/vessaro/spellchecking/");
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(SpellConfig, MissingFileGivesTheDefaults) {
    ScratchDirectory scratch;
    // The path does not exist at all; reading neither fails nor needs the directory to be made
    // first.
    EXPECT_EQ(ReadSpellOptions(scratch.File("none")), SpellOptions());
    EXPECT_EQ(SpellOptions().language, "en_US");
}

TEST(SpellConfig, WrittenOptionsReadBackAndTheDirectoryIsMade) {
    ScratchDirectory scratch;
    const std::string directory = scratch.File("vessaro/spellchecking");
    // Neither of the two directory levels exists yet, so writing has to make both.
    WriteSpellOptions(directory, {"de_DE", "words.adu"});
    EXPECT_EQ(ReadSpellOptions(directory), (SpellOptions{"de_DE", "words.adu"}));
    // Only the file itself: the temporary file was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);
}

TEST(SpellConfig, UnknownKeysAndOddLinesArePassedOver) {
    ScratchDirectory scratch;
    // The options are read from Spell.cfg in the given directory. "junk" has no equals sign and
    // Colour is an unknown key, so both are skipped. Spaces around key and value are trimmed,
    // which gives fr_FR, and the empty Language at the end does not replace it.
    WriteFileAtomically(scratch.File("Spell.cfg"), "junk\r\nColour=Red\r\n Language = fr_FR \r\nLanguage=\r\n");
    EXPECT_EQ(ReadSpellOptions(scratch.Path()), (SpellOptions{"fr_FR", ""}));
}

TEST(SpellConfig, PersonalWordListIsTheUsersFileUnlessNamed) {
    // Without a name in the options the list is called after the user. A plain name is placed in
    // the configuration directory, and an absolute path is taken as it is.
    EXPECT_EQ(PersonalWordListPath("/c", {}), "/c/" + SpellUserName() + ".adu");
    EXPECT_EQ(PersonalWordListPath("/c", {"en_US", "mine.adu"}), "/c/mine.adu");
    EXPECT_EQ(PersonalWordListPath("/c", {"en_US", "/elsewhere/w.adu"}), "/elsewhere/w.adu");
}

TEST(SpellConfig, AddingAWordKeepsTheOthersAndAddsItOnce) {
    ScratchDirectory scratch;
    const std::string list = scratch.File("sub/me.adu");
    // A missing list reads as empty, which lets the first AddToWordList start from nothing and
    // make the sub directory as well.
    EXPECT_TRUE(ReadWordList(list).empty());
    AddToWordList(list, "Vessaro");
    AddToWordList(list, "recieve");
    // A word already in the list is not added again and keeps its place, so the file below has two
    // lines in the order of first adding.
    AddToWordList(list, "Vessaro");
    EXPECT_EQ(ReadWordList(list), (std::vector<std::string>{"Vessaro", "recieve"}));
    EXPECT_EQ(ReadFileBytes(list), "Vessaro\nrecieve\n");
}

TEST(SpellConfig, MessagesNameTheLanguageAndThePackage) {
    // The package is only an example and does not follow the language asked for: xx_XX still gets
    // the English one.
    EXPECT_EQ(NoDictionaryMessage("xx_XX"),
              "No spelling dictionary found for \"xx_XX\". Install one, for example the Debian package "
              "hunspell-en-us.");
    EXPECT_NE(NoThesaurusMessage("en_US").find("mythes-en-us"), std::string::npos);
}

}  // namespace
}  // namespace vessaro
