/*
 * Checks how a source file name becomes a search of the unit cache table. The fake table writes
 * each call into a list, so the tests can compare the arguments passed and the order of opening
 * and locating without a database.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "sourceanalysis/cache/unit_cache_lookup.h"

using namespace vessaro;

namespace {

class FakeUnitTable : public UnitCacheTable {
public:
    bool Active() const override { return active; }
    void Open() override {
        calls.push_back("open");
        active = true;
    }
    bool LocateUnit(const std::string& unitName, const std::string& fileName,
                    std::optional<int> delphiVersion) override {
        calls.push_back("locate [" + unitName + "] [" + fileName + "]" +
                        (delphiVersion ? " " + std::to_string(*delphiVersion) : ""));
        // The unit name alone decides; file name and version are only recorded in calls.
        return unitName == stored;
    }

    bool active = true;
    std::string stored = "SmplBase";
    std::vector<std::string> calls;
};

// Backslash and slash both end the directory part, and the extension comes off too. Without a
// version, no number follows the file name in the recorded call.
TEST(UnitCacheLookup, LocatesByTheBareUnitNameAndTheFullFileName) {
    FakeUnitTable table;
    EXPECT_TRUE(L0Dataset_Q4RLocateUnitAndDelphiVersion(&table, "C:\\Lib\\Source\\SmplBase.pas", 7));
    EXPECT_TRUE(L0Dataset_Q4RLocateUnit(&table, "/src/SmplBase.pas"));
    EXPECT_FALSE(L0Dataset_Q4RLocateUnit(&table, "/src/Other.pas"));
    EXPECT_EQ(table.calls,
              (std::vector<std::string>{"locate [SmplBase] [C:\\Lib\\Source\\SmplBase.pas] 7",
                                        "locate [SmplBase] [/src/SmplBase.pas]", "locate [Other] [/src/Other.pas]"}));
}

// The name must reach the table without doubled or escaped quotes, or it would not equal stored.
TEST(UnitCacheLookup, PassesQuotesInNamesAsTheyAre) {
    FakeUnitTable table;
    table.stored = "O'Neil\" OR 1=1";
    EXPECT_TRUE(L0Dataset_Q4RLocateUnit(&table, "/src/O'Neil\" OR 1=1.pas"));
}

TEST(UnitCacheLookup, OpensAnInactiveTableFirst) {
    FakeUnitTable table;
    table.active = false;
    L0Dataset_Q4RLocateUnitAndDelphiVersion(&table, "SmplBase.pas", 6);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"open", "locate [SmplBase] [SmplBase.pas] 6"}));
}

// The null table has to be caught before Active is called on it.
TEST(UnitCacheLookup, NeedsATable) {
    EXPECT_THROW(L0Dataset_Q4RLocateUnit(nullptr, "a.pas"), EAssertionFailed);
}

}  // namespace
