#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cache_test_support.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/files.h"
#include "foundation/markup/markup_parser_registration.h"
#include "sourceanalysis/tests/binary_unit_doc_test_support.h"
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
        RegisterMarkupParser();
    }

    // The fixture unit doc with its summary replaced.
    std::string WriteUnitDoc(const std::string& relativeName, const std::string& summary, std::int64_t seconds) {
        std::string text = LoadStringFromFile(UnitDocFile("Shapes.UnitDoc"));
        const std::string original = "<Summary>Shapes to draw.</Summary>";
        text.replace(text.find(original), original.size(), "<Summary>" + summary + "</Summary>");
        return WriteSource(relativeName, text, seconds);
    }

    std::string SummaryOf(const std::string& fileName, bool forceParse) {
        const std::unique_ptr<TqsBinaryUnitDoc> doc = Provider().GetBinaryUnitDoc(fileName, forceParse);
        return doc ? Describe(doc->Tags()) : "(no unit doc)";
    }

    TQ4RBinaryUnitDocsProvider& Provider() {
        if (!provider_) provider_ = IntfPtr<TQ4RBinaryUnitDocsProvider>(new TQ4RBinaryUnitDocsProvider(*providers_));
        return *provider_;
    }

    RecordingLogger logger_;
    LoggerScope loggerScope_{logger_};
    IntfPtr<TQ4RBinaryUnitDocsProvider> provider_;
};

TEST_F(BinaryUnitDocsProvider, AFileIsReadAgainOnlyWhenNewerOrForced) {
    const std::string file = WriteUnitDoc("Shapes.UnitDoc", "First.", kFileSeconds);
    EXPECT_EQ(SummaryOf(file, false), "ttSummary=First.;");
    // Same date, new text: the cached form answers, so nothing was read.
    WriteUnitDoc("Shapes.UnitDoc", "Second.", kFileSeconds);
    EXPECT_EQ(SummaryOf(file, false), "ttSummary=First.;");
    EXPECT_EQ(SummaryOf(file, true), "ttSummary=Second.;");
    WriteUnitDoc("Shapes.UnitDoc", "Third.", kFileSeconds + 1);
    EXPECT_EQ(SummaryOf(file, false), "ttSummary=Third.;");
    WriteUnitDoc("Shapes.UnitDoc", "Fourth.", kFileSeconds + 1);
    EXPECT_EQ(SummaryOf(file, false), "ttSummary=Third.;");

    CacheTable& table = tables_.tblBinaryUnitDoc;
    EXPECT_EQ(table.ReadAllRecords().size(), 1u);
    EXPECT_EQ(table.AsString("Unitname"), "Shapes");
    EXPECT_EQ(table.AsString("Filename"), file);
    EXPECT_EQ(table.AsInteger("SourceDateAtParse"), kFileSeconds + 1);
    EXPECT_FALSE(table.IsNull("ParseDate"));
}

TEST_F(BinaryUnitDocsProvider, SameNamedUnitDocsOfTwoDirectoriesStayApart) {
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
    EXPECT_EQ(SummaryOf(file, false), "(no unit doc)");
    EXPECT_EQ(SummaryOf(home_.File("src/Never.UnitDoc"), true), "(no unit doc)");
    EXPECT_EQ(tables_.tblBinaryUnitDoc.ReadAllRecords().size(), 1u);
}

TEST_F(BinaryUnitDocsProvider, NeedsItsTable) {
    IntfPtr<TqsDatasetProviderList> empty(new TqsDatasetProviderList);
    try {
        TQ4RBinaryUnitDocsProvider provider(*empty);
        ADD_FAILURE() << "made";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to get dataset: BinaryUnitDoc");
    }
}

}  // namespace
