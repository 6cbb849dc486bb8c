/*
 * Tests how ParseUnitDocFiles walks a list of files, using a provider and a reporter that write
 * the calls they receive into strings. The tests compare these strings, and the logger's task
 * trace, with the exact expected text, so the order of calls is checked as well as their number.
 * Files are written to a scratch directory where a test needs them to exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/host/break_check.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/components/status_reporter.h"
#include "sourceanalysis/tests/binary_unit_doc_test_support.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"
#include "sourceanalysis/unitdocs/binary_unit_docs_provider.h"
#include "sourceanalysis/unitdocs/unit_doc_files_parsing.h"

using namespace vessaro;
using namespace vessaro::unitdoc_testing;

namespace {

class RecordingProvider : public TInterfacedObject, public IQ4RBinaryUnitDocsProvider {
public:
    std::unique_ptr<TqsBinaryUnitDoc> GetBinaryUnitDoc(const std::string& fileName, bool forceParse) override {
        // Only the part after the last slash is kept, which makes the text independent of the
        // scratch directory; a name without a slash is kept whole, as npos + 1 is 0. The call is
        // recorded before the failure is thrown, so a failing request shows up too.
        calls += fileName.substr(fileName.rfind('/') + 1) + (forceParse ? " forced;" : ";");
        if (fail) throw Exception("cache failed");
        return std::make_unique<TqsBinaryUnitDoc>();
    }
    std::string calls;
    bool fail = false;
};

class RecordingReporter : public TInterfacedObject, public IQ4XStatusReporter {
public:
    void SetPosition(int position) override { trace += "position " + std::to_string(position) + ";"; }
    int GetPosition() override { return 0; }
    void SetMax(int maximum) override { trace += "max " + std::to_string(maximum) + ";"; }
    int GetMax() override { return 0; }
    void SetStatusText(const std::string& text) override {
        // Clearing the status is recorded as "text ;", while texts keeps the full, unshortened
        // strings.
        trace += "text " + (text.empty() ? text : text.substr(text.rfind('/') + 1)) + ";";
        lastText = text;
        texts.push_back(text);
    }
    std::string GetStatusText() override { return lastText; }
    bool WantsShortTexts() override { return shortTexts; }
    void StepPosition() override {}
    std::string trace;
    std::string lastText;
    std::vector<std::string> texts;
    bool shortTexts = false;
};

// The fixture has the same name as the function under test, so the tests must call it as
// vessaro::ParseUnitDocFiles.
class ParseUnitDocFiles : public UnitDocTest {
protected:
    // BreakRequested outlives the test, and a value left at true would break into the tests that
    // follow.
    void TearDown() override { BreakRequested = false; }

    IntfPtr<RecordingProvider> provider{new RecordingProvider()};
    IntfPtr<RecordingReporter> reporter{new RecordingReporter()};
    testing_support::ScratchDirectory scratch;
    TStringList files;
};

TEST_F(ParseUnitDocFiles, EveryExistingFileIsAskedForWithProgressShown) {
    files.Add(scratch.Write("A.UnitDoc", "x"));
    // Only the path is made and no file is written. The missing file still gets its position and
    // status text, but the provider is not asked for it.
    files.Add(scratch.File("Missing.UnitDoc"));
    files.Add(scratch.Write("B.UnitDoc", "x"));
    vessaro::ParseUnitDocFiles(&files, provider.get(), true, reporter.get());
    EXPECT_EQ(provider->calls, "A.UnitDoc forced;B.UnitDoc forced;");
    EXPECT_EQ(reporter->trace,
              "max 3;position 0;text A.UnitDoc;position 1;text Missing.UnitDoc;position 2;text B.UnitDoc;text ;");
    EXPECT_EQ(logger.tasks, "begin Parsing UnitDoc files;succeeded;end;");
}

TEST_F(ParseUnitDocFiles, AReporterThatWantsShortTextsGetsAbbreviatedNames) {
    // The file need not exist, since only the status text matters: the folder "a" is replaced by
    // "..." while the first folder, the last one and the file name stay.
    files.Add("lib/a/b/Missing.UnitDoc");
    reporter->shortTexts = true;
    vessaro::ParseUnitDocFiles(&files, provider.get(), false, reporter.get());
    EXPECT_EQ(reporter->texts, (std::vector<std::string>{"lib/.../b/Missing.UnitDoc", ""}));
    EXPECT_EQ(provider->calls, "");
}

TEST_F(ParseUnitDocFiles, AFailureEndsTheTaskAsFailedAndClearsTheStatus) {
    files.Add(scratch.Write("A.UnitDoc", "x"));
    files.Add(scratch.Write("B.UnitDoc", "x"));
    provider->fail = true;
    EXPECT_THROW(vessaro::ParseUnitDocFiles(&files, provider.get(), false, reporter.get()), Exception);
    // B.UnitDoc is absent because the first exception ends the loop.
    EXPECT_EQ(provider->calls, "A.UnitDoc;");
    EXPECT_EQ(reporter->lastText, "");
    // Compared with a good run, "succeeded;" is missing, yet the task is still ended.
    EXPECT_EQ(logger.tasks, "begin Parsing UnitDoc files;end;");
}

TEST_F(ParseUnitDocFiles, AUsersBreakStopsBeforeTheNextFile) {
    files.Add(scratch.Write("A.UnitDoc", "x"));
    // Set before the call, so the break is noticed before even the first file is requested.
    BreakRequested = true;
    EXPECT_THROW(vessaro::ParseUnitDocFiles(&files, provider.get(), false, reporter.get()), EQSBreak);
    EXPECT_EQ(provider->calls, "");
    EXPECT_EQ(logger.tasks, "begin Parsing UnitDoc files;end;");
}

}  // namespace
