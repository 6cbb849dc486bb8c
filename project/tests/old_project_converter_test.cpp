// Conversion of older project files: the three kinds against golden project
// files, the warning for a maps directory, and the failures that write
// nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "project/convert/old_project_converter.h"
#include "project/tests/outputs_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Without VESSARO_TEST_DATA the path is relative, so the tests then have to run in the folder that
// holds data.
std::string ConvertData(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return std::string(data ? data : "data") + "/convert/" + name;
}

// Keeps user warnings and drops entries of other kinds, so the tests can count warnings exactly.
class TWarnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

class OldProjects : public OutputsFixture {
protected:
    void SetUp() override {
        // The base comes first, since it prepares the scratch directory, the schemas and the
        // project that the package below is loaded on top of.
        OutputsFixture::SetUp();
        // The project's own properties, as the program defines them.
        LoadPackage(MakePackage("ProjectDefs", {{"Project.PropertyDefs", ShippedFile("Project.PropertyDefs")}}));
    }
    // Converts a copy of the data file (under the name given) in the scratch
    // directory; answers the new file's text.
    std::string Convert(const std::string& file, const std::string& copyName) {
        // Working on a copy lets a test choose the name and extension that the converter sees, and
        // leaves the data file untouched.
        const std::string source = scratch.Write(copyName, ReadFileBytes(ConvertData(file)));
        // The target takes the stem of the copy: Lower.libhpj gives Lower.Q4RProject.
        const std::string target = scratch.File(std::filesystem::path(copyName).stem().string() + ".Q4RProject");
        Registry();
        // Ends with this method, but the recorder belongs to the fixture, so warnings of several
        // conversions add up until a test clears them.
        const LoggerScope logging(warnings);
        ConvertOldProject(source, target);
        return scratch.Read(std::filesystem::path(target).filename().string());
    }
    TWarnings warnings;
};

TEST_F(OldProjects, EachKindGivesItsGoldenProjectFile) {
    const struct {
        const char* file;
        const char* copy;
        const char* golden;
    } cases[] = {
        {"Shapes.LIBHPJ", "Shapes.LIBHPJ", "Shapes.Q4RProject"},
        // The extension is compared ignoring case.
        {"Shapes.LIBHPJ", "Lower.libhpj", "Shapes.Q4RProject"},
        {"Guide.USERHPJ", "Guide.USERHPJ", "Guide.Q4RProject"},
        {"App.APPHPJ", "App.APPHPJ", "App.Q4RProject"},
    };
    // Shapes.LIBHPJ is converted under two names and compared with one golden file, so the name of
    // the copy must not show up in the text written.
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.file, c.copy), ReadFileBytes(ConvertData(c.golden))) << c.copy;
}

TEST_F(OldProjects, AMapsDirectoryThatIsNotKeptIsAWarning) {
    Convert("Guide.USERHPJ", "Guide.USERHPJ");
    ASSERT_EQ(warnings.warnings.size(), 1u);
    EXPECT_NE(warnings.warnings[0].find("The maps directory Maps of the old project is not kept"), std::string::npos)
        << warnings.warnings[0];
    // Without this the warning from Guide would still be there and be counted against App.
    warnings.warnings.clear();
    Convert("App.APPHPJ", "App.APPHPJ");
    EXPECT_TRUE(warnings.warnings.empty());
}

TEST_F(OldProjects, AFailedConversionWritesNothing) {
    Registry();
    // The content has a project's root element, so only the extension .txt can be the reason for
    // refusing it.
    const std::string text = scratch.Write("notes.txt", "<QSHelpProject Name=\"x\"/>");
    // Cut off inside a start tag, whereas the next file is well formed and merely has the wrong
    // root element.
    const std::string broken = scratch.Write("Broken.APPHPJ", "<QSHelpProject Name=\"x\"><OutputEngine");
    const std::string noName = scratch.Write("NoName.USERHPJ", "<Other/>");
    const struct {
        std::string source;
        std::string message;
    } cases[] = {
        {scratch.File("Gone.LIBHPJ"), "Source Project doesn't exist: " + scratch.File("Gone.LIBHPJ")},
        {text, "Unknown project type"},
        // The parser's own error comes first.
        {broken, "'Unexpected end of text while processing start tag: <OutputEngine>'"},
        {noName, "'Unknown element: <Other>'"},
    };
    for (const auto& c : cases) {
        const std::string message = MessageOf([&] { ConvertOldProject(c.source, scratch.File("New.Q4RProject")); });
        // Only the end is compared, so text that comes before the message doesn't matter.
        EXPECT_TRUE(message.ends_with(c.message)) << message;
        // All cases share one target name, so even a partly written file from any of them would be
        // noticed here.
        EXPECT_FALSE(std::filesystem::exists(scratch.File("New.Q4RProject"))) << c.source;
    }
}

}  // namespace
