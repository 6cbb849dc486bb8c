// Help project files brought up to date: the author's HPJ and HHP files
// against golden files, a minimal HHP made when missing, and the edge cases
// of the sections the build owns.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "output/tasks/help_project_files.h"

using namespace vessaro;

namespace {

// Runs UpdateHPJFile and UpdateHHPFile on real files in a scratch folder and compares what they
// leave there, byte for byte or by the lines that matter. A test puts a project file in place,
// takes a filled THelpProjectUpdate from the fixture, changes the fields it is about and calls the
// updater, while the fixture's logger gathers the user warnings. Golden files come from the folder
// in VESSARO_TEST_DATA, or from "data" under the working directory when that is unset.
std::string Data(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return std::string(data ? data : "data") + "/" + name;
}

class Warnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

class HelpProjectFiles : public ::testing::Test {
protected:
    // None of the files named here is created. DefaultTopicType, CustomDefaultTopic and
    // FullTextSearch keep the struct's own defaults unless a test sets them.
    THelpProjectUpdate Update(const std::string& projectFile) {
        THelpProjectUpdate update;
        update.ProjectFile = scratch.File(projectFile);
        update.Sources = {"rtf/SmplBase.rtf", "rtf/Lib_Overview.rtf"};
        update.MapFiles = {"Maps/Lib.h"};
        update.Title = "Sample Library";
        update.ImagesDirectory = scratch.File("out/images");
        update.TemplateImagesDirectory = "/opt/vessaro/Images";
        update.HasSourceDirectories = true;
        update.DelphiUsed = true;
        update.HasMasterTopicFile = true;
        update.OverviewTopicFile = scratch.File("LocalCache/Lib_Overview.topics");
        return update;
    }
    // The golden input is copied because the update rewrites the project file in place. copy_file
    // throws when the target exists, so a test can call this once per project file; making
    // out/images also makes the out folder the copy needs.
    std::string Golden(const std::string& before, const std::string& projectFile) {
        std::filesystem::create_directories(scratch.File("out/images"));
        std::filesystem::copy_file(Data(before), scratch.File(projectFile));
        return scratch.File(projectFile);
    }
    testing_support::ScratchDirectory scratch;
    Warnings warnings;
    // Declared after warnings, so it is destroyed first and does not outlive the logger it was
    // given.
    LoggerScope logging{warnings};
};

TEST_F(HelpProjectFiles, HPJKeepsTheAuthorsLinesAndRewritesFilesAndMap) {
    const std::string file = Golden("before.hpj", "out/Lib.hpj");
    ASSERT_TRUE(UpdateHPJFile(Update("out/Lib.hpj")));
    EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(Data("after.hpj")));
    // A second build changes nothing more.
    ASSERT_TRUE(UpdateHPJFile(Update("out/Lib.hpj")));
    EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(Data("after.hpj")));
    EXPECT_TRUE(warnings.texts.empty());
}

TEST_F(HelpProjectFiles, HPJWithoutOptionsIsWarnedAndStillGetsItsFiles) {
    scratch.Write("Lib.hpj", "[FILES]\r\nold.rtf\r\n");
    THelpProjectUpdate update = Update("Lib.hpj");
    update.HasSourceDirectories = false;
    ASSERT_TRUE(UpdateHPJFile(update));
    EXPECT_EQ(warnings.texts, std::vector<std::string>{"Couldn't find [Options] section in the .HPJ file!"});
    const std::string text = scratch.Read("Lib.hpj");
    EXPECT_NE(text.find("rtf/SmplBase.rtf"), std::string::npos);
    // With no [OPTIONS] section to hold them, BMROOT and Title are left out rather than put
    // elsewhere.
    EXPECT_EQ(text.find("BMROOT"), std::string::npos);
    EXPECT_EQ(text.find("Title"), std::string::npos);
    // Without source directories no window is defined.
    EXPECT_EQ(text.find("pme="), std::string::npos);
    EXPECT_NE(text.find("[Windows]"), std::string::npos);
}

TEST_F(HelpProjectFiles, TheHPJTitleIsWindows1252) {
    scratch.Write("Lib.hpj", "[OPTIONS]\r\n");
    THelpProjectUpdate update = Update("Lib.hpj");
    // The title is given as UTF-8: C3 A9 is an e with an acute accent and becomes the byte E9, E2
    // 82 AC is the euro sign and becomes 80, and E4 B8 AD is a Chinese character that Windows-1252
    // cannot hold, so a question mark takes its place.
    update.Title = "Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD";
    ASSERT_TRUE(UpdateHPJFile(update));
    EXPECT_NE(scratch.Read("Lib.hpj").find("Title=Caf\xE9 \x80 ?\r\n"), std::string::npos) << scratch.Read("Lib.hpj");
}

TEST_F(HelpProjectFiles, AMissingHPJIsNotMade) {
    // Unlike the HHP update, which makes a missing project file, this one returns false and
    // creates nothing.
    EXPECT_FALSE(UpdateHPJFile(Update("Lib.hpj")));
    EXPECT_FALSE(std::filesystem::exists(scratch.File("Lib.hpj")));
}

TEST_F(HelpProjectFiles, HHPListsPagesAndImagesAndSetsTheOptions) {
    const std::string file = Golden("before.hhp", "out/Lib.hhp");
    scratch.Write("out/images/Logo.gif", "GIF89a");
    scratch.Write("out/images/Canvas.png", "png");
    THelpProjectUpdate update = Update("out/Lib.hhp");
    update.Sources = {"html/SmplBase.htm", "html/Lib_Overview.htm"};
    update.DefaultTopicType = 2;
    update.CustomDefaultTopic = "start";
    update.FullTextSearch = true;
    ASSERT_TRUE(UpdateHHPFile(update));
    EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(Data("after.hhp")));
}

TEST_F(HelpProjectFiles, AMissingHHPIsMadeMinimalThenUpdated) {
    THelpProjectUpdate update = Update("Lib.hhp");
    // This folder does not exist; the update must then list no pictures instead of failing.
    update.ImagesDirectory = scratch.File("no-images");
    update.HasMasterTopicFile = false;
    update.DefaultTopicType = 1;
    ASSERT_TRUE(UpdateHHPFile(update));
    EXPECT_EQ(scratch.Read("Lib.hhp"),
              "[OPTIONS]\r\nAuto Index=Yes\r\nCompatibility=1.1 or later\r\nDefault topic=Lib_Overview.htm\r\n"
              "Title=Sample Library\r\nFull-text search=No\r\n[Files]\r\nrtf/SmplBase.rtf\r\nrtf/Lib_Overview.rtf\r\n"
              "[Map]\r\n#include Maps/Lib.h\r\n");
}

TEST_F(HelpProjectFiles, DefaultTopicByItsType) {
    const struct {
        std::uint8_t type;
        std::string custom;
        std::string line;
    } cases[] = {{0, "", ""},
                 {1, "", "Default topic=Lib_Overview.htm"},
                 {2, "start.html", "Default topic=start.html"},
                 {2, "START.HTM", "Default topic=START.HTM"},
                 {2, "start", "Default topic=start.htm"}};
    for (const auto& c : cases) {
        // The old default topic is written again for each case, so type 0 shows that an existing
        // line is removed, not merely that none is added.
        scratch.Write("Lib.hhp", "[OPTIONS]\r\nDefault topic=old.htm\r\n");
        THelpProjectUpdate update = Update("Lib.hhp");
        update.DefaultTopicType = c.type;
        update.CustomDefaultTopic = c.custom;
        ASSERT_TRUE(UpdateHHPFile(update));
        const std::string text = scratch.Read("Lib.hhp");
        if (c.line.empty())
            EXPECT_EQ(text.find("Default topic"), std::string::npos) << text;
        else
            EXPECT_NE(text.find(c.line + "\r\n"), std::string::npos) << text;
    }
}

TEST_F(HelpProjectFiles, AValueWithALineBreakIsRefusedAndTheFileStaysAsItWas) {
    // Written as it stands, this value would end its own line and open another [FILES] section
    // with an entry of its own.
    const std::string injected = "Sample\r\n[FILES]\r\n../../outside-secret.txt";
    const struct {
        const char* named;
        void (*set)(THelpProjectUpdate&, const std::string&);
    } cases[] = {
        {"The project's \"Title\"", [](THelpProjectUpdate& u, const std::string& v) { u.Title = v; }},
        {"The \"CustomDefaultTopic\"", [](THelpProjectUpdate& u, const std::string& v) { u.CustomDefaultTopic = v; }},
        {"The source file", [](THelpProjectUpdate& u, const std::string& v) { u.Sources.push_back(v); }},
        {"The map file", [](THelpProjectUpdate& u, const std::string& v) { u.MapFiles.push_back(v); }},
    };
    const std::string before = "[OPTIONS]\r\nTitle=Old\r\n";
    for (const char* name : {"Lib.hpj", "Lib.hhp"}) {
        for (const auto& c : cases) {
            scratch.Write(name, before);
            THelpProjectUpdate update = Update(name);
            c.set(update, injected);
            try {
                if (std::string(name).ends_with(".hpj"))
                    UpdateHPJFile(update);
                else
                    UpdateHHPFile(update);
                ADD_FAILURE() << c.named << " was written to " << name;
            } catch (const Exception& e) {
                // The breaks appear in the message as the visible characters \r\n, which keeps it
                // on one line.
                EXPECT_EQ(e.Message(), std::string(c.named) + " written to the help project file " +
                                           scratch.File(name) + " holds a line break: \"Sample\\r\\n[FILES]\\r\\n" +
                                           "../../outside-secret.txt\".");
            }
            // Holds only if the values are checked before the project file is overwritten.
            EXPECT_EQ(scratch.Read(name), before) << c.named;
        }
    }
    // A picture whose file name holds a line break is refused too.
    std::filesystem::create_directories(scratch.File("out/images"));
    // Here the break comes from a name found in the images folder, not from a field of the update,
    // and it is a lone \n instead of \r\n.
    scratch.Write("out/images/a\n[FILES]\nsecret.png", "png");
    scratch.Write("Lib.hhp", before);
    EXPECT_THROW(UpdateHHPFile(Update("Lib.hhp")), Exception);
    EXPECT_EQ(scratch.Read("Lib.hhp"), before);
}

}  // namespace
