/*
 * Fetches unit docs through TQ4RBinaryUnitDocsProvider and checks when the answer comes from the
 * cache table and when the file is read again. The tests write copies of the Shapes fixture with a
 * chosen summary and file time, so the summary that comes back tells which state of the file was
 * used. A record holds as long as the file's time, down to nanoseconds, and its size are
 * unchanged, and a record that cannot be read counts as a miss. Some tests also look into
 * tblBinaryUnitDoc directly, to check its fields or to damage a record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "cache_test_support.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/files.h"
#include "foundation/markup/markup_parser_registration.h"
#include "sourceanalysis/tests/binary_unit_doc_test_support.h"
#include "sourceanalysis/cache/unit_cache_lookup.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"
#include "sourceanalysis/unitdocs/binary_unit_docs_provider.h"

using namespace vessaro;
using namespace vessaro::unitdoc_testing;

namespace {

constexpr std::int64_t kFileSeconds = 1700000000;

class BinaryUnitDocsProvider : public testing_support::CacheTablesFixture {
protected:
    void SetUp() override {
        CacheTablesFixture::SetUp();
        // This fixture does not derive from UnitDocTest, so it has to register the parser itself
        // before a unit doc is read.
        RegisterMarkupParser();
    }

    // The fixture unit doc with its summary replaced.
    std::string WriteUnitDoc(const std::string& relativeName, const std::string& summary, std::int64_t seconds) {
        std::string text = LoadStringFromFile(UnitDocFile("Shapes.UnitDoc"));
        const std::string original = "<Summary>Shapes to draw.</Summary>";
        // The fixture file must contain exactly this summary: if find fails, replace throws
        // std::out_of_range.
        text.replace(text.find(original), original.size(), "<Summary>" + summary + "</Summary>");
        return WriteSource(relativeName, text, seconds);
    }

    std::string SummaryOf(const std::string& fileName, bool forceParse) {
        const std::unique_ptr<TqsBinaryUnitDoc> doc = Provider().GetBinaryUnitDoc(fileName, forceParse);
        // A missing unit doc gets its own text, distinct from the "(none)" Describe gives for a
        // doc without tags.
        return doc ? Describe(doc->Tags()) : "(no unit doc)";
    }

    TQ4RBinaryUnitDocsProvider& Provider() {
        // Made on first use, after SetUp has run, and then kept, so that all requests of a test go
        // to the same provider.
        if (!provider_) provider_ = IntfPtr<TQ4RBinaryUnitDocsProvider>(new TQ4RBinaryUnitDocsProvider(*providers_));
        return *provider_;
    }

    // Members are destroyed in reverse order, so the provider goes first, while the logger is
    // still there. The scope refers to the logger and must stay below it.
    RecordingLogger logger_;
    LoggerScope loggerScope_{logger_};
    IntfPtr<TQ4RBinaryUnitDocsProvider> provider_;
};

TEST_F(BinaryUnitDocsProvider, AFileIsReadAgainOnlyWhenItsStampChangedOrForced) {
    // Each change leaves the file's text at "Later." (the size of "First.");
    // the cached form answers "First." while the stamp holds.
    const struct {
        const char* name;
        std::function<void(const std::string&)> change;
        bool forced;
        const char* summary;
    } cases[] = {
        {"Unchanged", [](const std::string&) {}, false, "First."},
        {"SameTimeAndSize", [](const std::string& f) { SetFileSeconds(f, kFileSeconds); }, false, "First."},
        {"Forced", [](const std::string& f) { SetFileSeconds(f, kFileSeconds); }, true, "Later."},
        {"Newer", [](const std::string& f) { SetFileSeconds(f, kFileSeconds + 1); }, false, "Later."},
        {"Older", [](const std::string& f) { SetFileSeconds(f, kFileSeconds - 60); }, false, "Later."},
        // A second edit within the second of the first, of the same size.
        {"LaterInTheSameSecond", [](const std::string& f) { SetFileSeconds(f, kFileSeconds, 500000000); }, false,
         "Later."},
        {"OtherSizeAtTheSameTime",
         [](const std::string& f) {
             // The temporary stream is closed at the end of this statement, before the time is set
             // back. The file is one byte longer, and only the size gives the change away.
             std::ofstream(f, std::ios::app) << " ";
             SetFileSeconds(f, kFileSeconds);
         },
         false, "Later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file of its own, so no record of an earlier case can answer for it.
        const std::string file = WriteUnitDoc(std::string(c.name) + ".UnitDoc", "First.", kFileSeconds);
        EXPECT_EQ(SummaryOf(file, false), "ttSummary=First.;");
        // Same length and same seconds as before, so the difference between the cases comes from
        // the change and the forced flag. The "Older" case shows that a stamp 60 seconds back also
        // leads to a new read, not just a later one.
        WriteUnitDoc(std::string(c.name) + ".UnitDoc", "Later.", kFileSeconds);
        c.change(file);
        EXPECT_EQ(SummaryOf(file, c.forced), "ttSummary=" + std::string(c.summary) + ";");
        // What was read last is what the cache answers from now on.
        EXPECT_EQ(SummaryOf(file, false), "ttSummary=" + std::string(c.summary) + ";");
    }
}

TEST_F(BinaryUnitDocsProvider, ARecordHoldsItsFilesNamesDatesAndStamp) {
    const std::string file = WriteUnitDoc("Shapes.UnitDoc", "First.", kFileSeconds);
    SetFileSeconds(file, kFileSeconds, 250);
    EXPECT_EQ(SummaryOf(file, false), "ttSummary=First.;");
    CacheTable& table = tables_.tblBinaryUnitDoc;
    EXPECT_EQ(table.ReadAllRecords().size(), 1u);
    EXPECT_EQ(table.AsString("Unitname"), "Shapes");
    EXPECT_EQ(table.AsString("Filename"), file);
    EXPECT_EQ(table.AsInteger("SourceDateAtParse"), kFileSeconds);
    // The full time in nanoseconds, 1700000000 * 1000000000 + 250, which fits into 64 bits.
    // SourceDateAtParse holds the whole seconds alone and would miss an edit within the same
    // second.
    EXPECT_EQ(table.AsInteger("SourceNanoseconds"), kFileSeconds * 1000000000 + 250);
    EXPECT_EQ(table.AsInteger("SourceSize"), static_cast<std::int64_t>(std::filesystem::file_size(file)));
    EXPECT_FALSE(table.IsNull("ParseDate"));
}

// A record whose unit doc does not read is a cache miss: the file is read
// again and the record replaced, with one warning naming the cache file and
// the unit.
TEST_F(BinaryUnitDocsProvider, ADamagedRecordIsReadAgainAndReplacedWithOneWarning) {
    const std::string file = WriteUnitDoc("Shapes.UnitDoc", "First.", kFileSeconds);
    EXPECT_EQ(SummaryOf(file, false), "ttSummary=First.;");
    CacheTable& table = tables_.tblBinaryUnitDoc;
    ASSERT_TRUE(L0Dataset_Q4RLocateUnit(&table, file));
    const std::string sound = table.BlobField("Content")->GetBytes();
    table.Edit();
    // Only the content is cut; the stamp fields stay as they were. The new read can therefore come
    // only from the damage, not from a changed stamp.
    table.BlobField("Content")->SetBytes(sound.substr(0, sound.size() / 2));
    table.Post();
    logger_.warnings.clear();

    EXPECT_EQ(SummaryOf(file, false), "ttSummary=First.;");
    ASSERT_EQ(logger_.warnings.size(), 1u);
    EXPECT_NE(logger_.warnings[0].find(table.FileName()), std::string::npos) << logger_.warnings[0];
    EXPECT_NE(logger_.warnings[0].find("unit Shapes;"), std::string::npos) << logger_.warnings[0];
    ASSERT_TRUE(L0Dataset_Q4RLocateUnit(&table, file));
    // Reading the unchanged file again must give the same bytes as before the damage.
    EXPECT_EQ(table.BlobField("Content")->GetBytes(), sound);
    EXPECT_EQ(SummaryOf(file, false), "ttSummary=First.;");
    // The last request was answered without a further warning, so the replaced record reads well.
    EXPECT_EQ(logger_.warnings.size(), 1u);
}

TEST_F(BinaryUnitDocsProvider, SameNamedUnitDocsOfTwoDirectoriesStayApart) {
    // Both files share unit name, time and size, and differ only in directory and summary. If
    // records were found by unit name alone, the third request would answer "Of B.".
    const std::string first = WriteUnitDoc("LibA/Shapes.UnitDoc", "Of A.", kFileSeconds);
    const std::string second = WriteUnitDoc("LibB/Shapes.UnitDoc", "Of B.", kFileSeconds);
    EXPECT_EQ(SummaryOf(first, false), "ttSummary=Of A.;");
    EXPECT_EQ(SummaryOf(second, false), "ttSummary=Of B.;");
    EXPECT_EQ(SummaryOf(first, false), "ttSummary=Of A.;");
    EXPECT_EQ(tables_.tblBinaryUnitDoc.ReadAllRecords().size(), 2u);
}

TEST_F(BinaryUnitDocsProvider, AMissingFileGivesNoUnitDoc) {
    const std::string file = WriteUnitDoc("Shapes.UnitDoc", "Here.", kFileSeconds);
    EXPECT_EQ(SummaryOf(file, false), "ttSummary=Here.;");
    std::filesystem::remove(file);
    // The record is still in the table, but a file that is gone is not answered from it.
    EXPECT_EQ(SummaryOf(file, false), "(no unit doc)");
    EXPECT_EQ(SummaryOf(home_.File("src/Never.UnitDoc"), true), "(no unit doc)");
    // The removed file's record stays, and the file that never existed has added none.
    EXPECT_EQ(tables_.tblBinaryUnitDoc.ReadAllRecords().size(), 1u);
}

TEST_F(BinaryUnitDocsProvider, NeedsItsTable) {
    IntfPtr<TqsDatasetProviderList> empty(new TqsDatasetProviderList);
    try {
        // The table is looked up in the constructor, so a missing dataset shows at once and not at
        // the first request.
        TQ4RBinaryUnitDocsProvider provider(*empty);
        ADD_FAILURE() << "made";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to get dataset: BinaryUnitDoc");
    }
}

}  // namespace
