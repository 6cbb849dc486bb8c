/*
 * Checks reading, querying, editing and saving INI text, mostly by round trip: a test writes a
 * file to a scratch directory, loads it, works on its sections, saves it and compares the exact
 * text. Each section offers its content in two ways: Lines keeps the text with its comments, while
 * Keys and Values hold only the parsed parts. The last two tests need no loaded file and work
 * without the fixture.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/files/ini_file.h"
#include "scratch_directory.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

std::vector<std::string> Strings(const TStringList& list) {
    std::vector<std::string> result;
    for (const auto& item : list.Items()) result.push_back(item.text);
    return result;
}

using Lines = std::vector<std::string>;

class IniFile : public testing::Test {
protected:
    std::string Load(const std::string& text) {
        const std::string name = dir_.Write("help.hpj", text);
        EXPECT_EQ(ini_.LoadFromFile(name), 1);
        return name;
    }
    std::string SaveAndRead() {
        // No name is passed: saving goes back to the file that was loaded, so Load must come
        // first.
        ini_.SaveToFile();
        return dir_.Read("help.hpj");
    }

    ScratchDirectory dir_;
    TL1Inifile ini_;
};

TEST_F(IniFile, KeepsCommentsAndBlankLinesInTheirSection) {
    const std::string text = "[Files]\r\na.rtf ; first\r\n\r\n; note\r\n[Options]\r\nTitle=My help\r\n";
    Load(text);

    ASSERT_EQ(ini_.SectionCount(), 2);
    const TL1Section* files = ini_.GetSection("files");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(Strings(files->Keys()), Lines{"a.rtf"});
    // A line without an equals sign still gets an empty value, so Keys and Values stay parallel.
    // Comment lines and blank lines add to neither.
    EXPECT_EQ(Strings(files->Values()), Lines{""});
    EXPECT_EQ(files->Lines()[0], "a.rtf ; first");
    EXPECT_EQ(Strings(ini_.GetSection("OPTIONS")->Keys()), Lines{"Title"});
    EXPECT_EQ(Strings(ini_.GetSection("OPTIONS")->Values()), Lines{"My help"});

    EXPECT_EQ(SaveAndRead(), text);
}

TEST_F(IniFile, RoundTripKeepsPreambleHeaderCommentsAndLineBreakKinds) {
    Load("; made by hand\nLOOSE=1\n[ Options ] ; main\nA=1\n");
    EXPECT_EQ(Strings(ini_.Preamble()), (Lines{"; made by hand", "LOOSE=1"}));
    // LOOSE=1 stands before the first header, so it belongs to the preamble and makes no nameless
    // section.
    EXPECT_FALSE(ini_.SectionExists(""));
    EXPECT_EQ(ini_.SectionAt(0)->Name(), "Options");

    // Line feeds are saved as CR LF, while the header keeps its inner spaces and comment even
    // though Name() is trimmed.
    EXPECT_EQ(SaveAndRead(), "; made by hand\r\nLOOSE=1\r\n[ Options ] ; main\r\nA=1\r\n");
}

TEST_F(IniFile, EditsBehindCommentsChangeTheRightLines) {
    Load("[OPTIONS]\r\n; the title\r\nTITLE=Old\r\n; compression\r\nCOMPRESS=0\r\nKEEP=1\r\n\r\n[FILES]\r\na.rtf\r\n");
    TL1Section* options = ini_.GetSection("Options");
    // The line is replaced where it stands and takes the caller's spelling, so TITLE=Old becomes
    // Title=New.
    options->WriteValue("Title", "New");
    options->DeleteKey("compress");
    // A new key goes after KEEP=1 and before the blank line that ends the section, so the gap
    // ahead of [FILES] survives.
    options->WriteValue("REPORT", "Yes");

    EXPECT_EQ(SaveAndRead(),
              "[OPTIONS]\r\n; the title\r\nTitle=New\r\n; compression\r\nKEEP=1\r\nREPORT=Yes\r\n\r\n"
              "[FILES]\r\na.rtf\r\n");
}

TEST_F(IniFile, LinesAreSplitAtTheFirstEqualsSignWithoutTrimming) {
    Load("[S]\nKey = Value\nx=a=b ; c\nbare\n");
    const TL1Section* section = ini_.GetSection("s");
    EXPECT_EQ(Strings(section->Keys()), (Lines{"Key ", "x", "bare"}));
    // Spaces around the equals sign belong to the key and the value, but the space before a
    // trailing comment goes with it: "x=a=b ; c" gives "a=b".
    EXPECT_EQ(Strings(section->Values()), (Lines{" Value", "a=b", ""}));
    EXPECT_EQ(section->Lines()[1], "x=a=b ; c");
}

TEST_F(IniFile, LookupsIgnoreCaseAndFindTheFirstOfEqualNames) {
    Load("[MAP]\nid1=1\n[map]\nid2=2\n[Alias]\nA=x\nA=y\n");
    // [MAP] and [map] stay two sections; a lookup by either spelling gives the first, the one that
    // holds id1.
    EXPECT_EQ(ini_.SectionCount(), 3);
    EXPECT_TRUE(ini_.GetSection("Map")->HasKey("ID1"));
    EXPECT_EQ(ini_.GetSection("nothing"), nullptr);

    ini_.SelectSection("alias");
    ASSERT_EQ(ini_.CurrentSection(), ini_.GetSection("ALIAS"));
    TStringList values;
    EXPECT_EQ(ini_.CurrentSection()->GetValues("a", values), 2);
    EXPECT_EQ(Strings(values), (Lines{"x", "y"}));
    // Values are compared without regard to case too, and the match here is the second A, so every
    // line of that name counts.
    EXPECT_TRUE(ini_.CurrentSection()->HasValue("A", "Y"));
    EXPECT_FALSE(ini_.CurrentSection()->HasValue("A", "z"));
    // Selecting an unknown name clears the selection instead of keeping the earlier one.
    ini_.SelectSection("nothing");
    EXPECT_EQ(ini_.CurrentSection(), nullptr);
}

TEST_F(IniFile, EnsureSectionAppendsOnlyWhenMissing) {
    Load("[Files]\na.rtf\n");
    TL1Section* files = ini_.EnsureSection("FILES");
    TL1Section* windows = ini_.EnsureSection("Windows");
    // The pointer was taken before Windows was appended and must still be valid here.
    EXPECT_EQ(files, ini_.GetSection("Files"));
    windows->WriteValue("main", "\"Help\",,,,");
    // The list of names gives the new section in upper case, while the saved header keeps the
    // spelling passed in.
    EXPECT_EQ(ini_.Sections()[1], "WINDOWS");

    EXPECT_EQ(SaveAndRead(), "[Files]\r\na.rtf\r\n[Windows]\r\nmain=\"Help\",,,,\r\n");
}

TEST(IniSection, RawLinesHaveNoKey) {
    TL1Section section("Config");
    section.AddLine("A=1", "A=1");
    section.AddRawLine("RegisterRoutine(\"x\")");
    section.AddLine("   ", "   ");
    // Raw and blank lines count as lines, so there are three, but only A=1 yields a key.
    EXPECT_EQ(section.Lines().Count(), 3);
    EXPECT_EQ(Strings(section.Keys()), Lines{"A"});
    section.Clear();
    EXPECT_EQ(section.Lines().Count(), 0);
    EXPECT_FALSE(section.HasKey("A"));
}

TEST(IniFileErrors, AMissingFileRaisesAFileErrorNamingIt) {
    ScratchDirectory dir;
    TL1Inifile ini;
    try {
        ini.LoadFromFile(dir.File("missing.hhp"));
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_NE(e.Message().find(dir.File("missing.hhp")), std::string::npos) << e.Message();
    }
}

}  // namespace
