// The cache window's logic over a cache directory: its pages, a page whose
// provider is missing, emptying the table of parsed units, RefreshUnit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cache_test_support.h"
#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/cache/cache_tables_browser.h"

namespace vessaro {
namespace {

// Each test starts with two parsed units, Alpha and Beta, posted through the same provider list
// the browser reads from. Their ParseDate and Interface values are chosen so that the formatted
// cells are easy to predict.
class CacheTablesBrowserTest : public testing_support::CacheTablesFixture {
protected:
    void SetUp() override {
        CacheTablesFixture::SetUp();
        // Set before the first GetDataset, which creates the table file in this directory.
        tables_.dbGlobalCache.Directory = CacheDir();
        const ProvidedDataset units = providers_->GetDataset("DelphiUnit", "");
        for (const char* name : {"Alpha", "Beta"}) {
            units->Append();
            units->SetValue("Unitname", TqsSqliteValue::Text(name));
            units->SetValue("Filename", TqsSqliteValue::Text(std::string("/lib/") + name + ".pas"));
            units->SetValue("DelphiVersion", TqsSqliteValue::Integer(7));
            // 86400 seconds is one day after the Unix epoch, so the page shows 1970-01-02
            // 00:00:00.
            units->SetValue("ParseDate", TqsSqliteValue::Integer(86400));
            // A blob is shown by its size, not its content: these three bytes read "<3 bytes>".
            units->SetValue("Interface", TqsSqliteValue::Blob("abc"));
            units->Post();
        }
    }

    // Collects the cells below one column heading, top to bottom. Columns and row cells share an
    // index; a heading the page lacks gives an empty list, so a misspelt field fails the
    // comparison.
    static std::vector<std::string> Column(const TCacheTablesPage& page, const std::string& field) {
        std::vector<std::string> values;
        for (std::size_t c = 0; c < page.columns.size(); ++c)
            if (page.columns[c] == field)
                for (const std::vector<std::string>& row : page.rows) values.push_back(row[c]);
        return values;
    }

    // The order of these members matters: providers_ is built from tables_, and browser_ refers to
    // the list, so each must be constructed before the next and destroyed after it. This
    // providers_ hides the base fixture's member of the same name.
    TdmCacheTables tables_;
    IntfPtr<TqsDatasetProviderList> providers_ = CreateDatasetProviderList(tables_);
    TCacheTablesBrowser browser_{*providers_};
};

TEST_F(CacheTablesBrowserTest, TheParsedUnitsPageListsTheUnitsOfTheTable) {
    browser_.Refresh();
    const TCacheTablesPage& units = browser_.Pages()[TCacheTablesBrowser::kParsedDelphiUnits];
    EXPECT_EQ(units.caption, "Parsed Delphi Units");
    EXPECT_TRUE(units.available);
    EXPECT_EQ(units.databaseDirectory, CacheDir());
    EXPECT_EQ(units.tableName, "DelphiUnit.dat");
    EXPECT_EQ(units.description, "CompiledDelphiUnits");
    // DelphiVersion is posted with every unit but is not among the columns shown.
    EXPECT_EQ(units.columns, (std::vector<std::string>{"ID", "Unitname", "Filename", "SourceDateAtParse", "ParseDate",
                                                       "Interface", "Implementation", "DocComments"}));
    EXPECT_EQ(Column(units, "Unitname"), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(Column(units, "ParseDate"), (std::vector<std::string>{"1970-01-02 00:00:00", "1970-01-02 00:00:00"}));
    EXPECT_EQ(Column(units, "Interface"), (std::vector<std::string>{"<3 bytes>", "<3 bytes>"}));
}

// A page without a provider keeps its caption, shows a placeholder in its three text fields and
// has no rows. It does not stop Refresh from filling the others: the page of compiled unit docs is
// available although no record was posted to its table.
TEST_F(CacheTablesBrowserTest, APageWithoutProviderReadsUnavailable) {
    browser_.Refresh();
    const TCacheTablesPage& merged = browser_.Pages()[TCacheTablesBrowser::kMergedDoc];
    EXPECT_EQ(merged.caption, "Merged Doc");
    EXPECT_FALSE(merged.available);
    for (const std::string& text : {merged.databaseDirectory, merged.tableName, merged.description})
        EXPECT_EQ(text, "...Unavailable...");
    EXPECT_TRUE(merged.rows.empty());
    const TCacheTablesPage& docs = browser_.Pages()[TCacheTablesBrowser::kCompiledUnitDocs];
    EXPECT_TRUE(docs.available);
    EXPECT_EQ(docs.tableName, "BinaryUnitDoc.dat");
}

TEST_F(CacheTablesBrowserTest, DeleteAllRecordsEmptiesTheTableOfParsedUnits) {
    browser_.Refresh();
    browser_.DeleteAllRecords();
    // Read without another Refresh, so DeleteAllRecords itself must bring the page up to date. The
    // next check asks the table, in case only the page was emptied.
    EXPECT_TRUE(browser_.Pages()[TCacheTablesBrowser::kParsedDelphiUnits].rows.empty());
    EXPECT_TRUE(providers_->GetDataset("DelphiUnit", "")->ReadAllRecords().empty());
    // The table takes new records afterwards.
    const ProvidedDataset units = providers_->GetDataset("DelphiUnit", "");
    units->Append();
    units->SetValue("Unitname", TqsSqliteValue::Text("Gamma"));
    units->SetValue("Filename", TqsSqliteValue::Text("/lib/Gamma.pas"));
    units->SetValue("DelphiVersion", TqsSqliteValue::Integer(7));
    units->Post();
    // Gamma was posted through the dataset, past the browser, so the pages are read again before
    // the check.
    browser_.Refresh();
    EXPECT_EQ(Column(browser_.Pages()[TCacheTablesBrowser::kParsedDelphiUnits], "Unitname"),
              std::vector<std::string>{"Gamma"});
}

// RefreshUnit shows one notice and then ends with EAbort. The notice must name the handler it
// stands for.
TEST_F(CacheTablesBrowserTest, RefreshUnitShowsTheNotImplementedNotice) {
    HeadlessUserInterfaceHost host;
    host.SetOutput(nullptr);
    SetUIHost(&host);
    // An EXPECT rather than an ASSERT, so a failure still reaches the SetUIHost(nullptr) below;
    // otherwise the global host would point to a destroyed local.
    EXPECT_THROW(browser_.RefreshUnit(), EAbort);
    SetUIHost(nullptr);
    // Stops the test here if nothing was shown, as the next line reads the first entry.
    ASSERT_EQ(host.Shown().size(), 1u);
    EXPECT_NE(host.Shown()[0].find("TfrmCacheTables.btnRefreshUnitClick"), std::string::npos);
}

}  // namespace
}  // namespace vessaro
