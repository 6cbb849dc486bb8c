// Golden model dumps: each unit of tests/data/parser and of the sample
// library is parsed with doc comments and implementation; its messages and
// its model dump must equal the text of the .dump file beside it (under
// tests/data/parser). VESSARO_UPDATE_GOLDEN=1 rewrites the files instead,
// for review.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/base/ansi_text.h"
#include "sourceanalysis/model/model_dump.h"
#include "sourceanalysis/tests/parser_test_support.h"

using namespace vessaro;
using testing_support::ParseFile;

namespace {

namespace fs = std::filesystem;

std::string DataDirectory() {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return std::string(data ? data : ".") + "/parser";
}

std::string SampleDirectory() { return (fs::path(DataDirectory()) / "../../../../samples/SampleLib/Source").string(); }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Messages first, then the dump; file names relative to the unit's directory.
std::string Described(const std::string& fileName, const TStringList& defines) {
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    settings->SetDocCommentProcessor(IntfPtr<IqsDocCommentProcessor>(new TQ4R_DocCommentProcessor));
    settings->SetDefines(&defines);
    testing_support::ParseResult result = ParseFile(fileName, settings);
    std::string text;
    for (const std::string& line : result.messages) text += "message " + line + "\n";
    if (!result.unit) return text + "no unit\n";
    result.unit->FileName = fs::path(result.unit->FileName).filename().string();
    return text + DumpUnit(*result.unit);
}

void CompareWithGolden(const std::string& unitFile, const TStringList& defines) {
    const fs::path golden = fs::path(DataDirectory()) / (fs::path(unitFile).stem().string() + ".dump");
    const std::string actual = Described(unitFile, defines);
    const char* update = std::getenv("VESSARO_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(fs::exists(golden)) << golden;
    EXPECT_EQ(ReadFile(golden), actual) << unitFile;
}

class ParserGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(ParserGolden, DumpEqualsTheGoldenFile) {
    TStringList noDefines;
    CompareWithGolden(DataDirectory() + "/" + GetParam() + ".pas", noDefines);
}

INSTANTIATE_TEST_SUITE_P(Units, ParserGolden,
                         ::testing::Values("Bodies", "Classes", "Conditional", "Constants", "DocComments", "Dotted", "Interfaces",
                                           "Properties", "ResourceStrings", "Routines", "System", "Types",
                                           "UsesOnly", "Variables"));

class SampleLibraryGolden : public ::testing::TestWithParam<const char*> {};

// Read as Delphi 2005 (VER170), the library's newest compiler.
TEST_P(SampleLibraryGolden, DumpEqualsTheGoldenFile) {
    TStringList defines;
    defines.Add("VER170");
    CompareWithGolden(SampleDirectory() + "/" + GetParam() + ".pas", defines);
}

INSTANTIATE_TEST_SUITE_P(Units, SampleLibraryGolden, ::testing::Values("SmplBase", "SmplCanvas", "SmplGroups", "SmplShapes"));

}  // namespace
