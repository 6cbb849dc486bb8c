// The statistics window's figures: the counts of a library and the
// averages per class with at most two decimals.

#include <gtest/gtest.h>

#include <string>

#include "browser/statistics.h"
#include "browser/tests/test_databases.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

using namespace vessaro;

namespace {

// classes classes in one unit and properties properties spread over them
// (or over one interface when there are no classes).
void FillCounted(TL1OPascalSymbolTable& table, int classes, int properties) {
    TL1OPascalSymbolTable_Unit* unit = table.AddUnit("Counted");
    std::vector<TL1OPascalSymbolTable_ClassOrInterface*> owners;
    for (int i = 0; i < classes; ++i) owners.push_back(unit->AddClass("TC" + std::to_string(i)));
    if (owners.empty()) owners.push_back(unit->AddInterface("IOnly"));
    for (int i = 0; i < properties; ++i)
        owners[static_cast<size_t>(i) % owners.size()]->AddProperty("P" + std::to_string(i), 2);
    table.BuildMergedLists();
}

}  // namespace

TEST(BrowserStatistics, AveragesHaveAtMostTwoDecimalsAndNoneWithoutClasses) {
    struct Case {
        int classes;
        int properties;
        const char* average;
    } const cases[] = {{10, 25, "2.5"}, {10, 3, "0.3"}, {3, 2, "0.67"}, {4, 8, "2"}, {3, 0, "0"}, {0, 5, ""}};
    for (const Case& c : cases) {
        TL1OPascalSymbolTable table;
        FillCounted(table, c.classes, c.properties);
        const TBrowserStatistics figures = ComputeStatistics("Counted", table);
        EXPECT_EQ(figures.Averages[0], c.average) << c.classes << "/" << c.properties;
        EXPECT_EQ(figures.Averages[1], c.classes ? "0" : "") << c.classes;
    }
}

TEST(BrowserStatistics, FormatAverageRoundsToHundredths) {
    EXPECT_EQ(FormatAverage(2.0 / 3.0), "0.67");
    EXPECT_EQ(FormatAverage(1.0 / 3.0), "0.33");
    EXPECT_EQ(FormatAverage(12345.999), "12346");
    EXPECT_EQ(FormatAverage(0.004), "0");
    EXPECT_EQ(FormatAverage(7.1), "7.1");
}

TEST(BrowserStatistics, TheCountsFollowTheRowsOfTheWindow) {
    TL1OPascalSymbolTable table;
    browser_tests::FillSmallLibrary(table);
    table.BuildMergedLists();
    const TBrowserStatistics figures = ComputeStatistics("Small", table);
    EXPECT_EQ(figures.LibraryName, "Small");
    // Units, routines, classes, properties, methods (the interface's too),
    // events, interfaces, other types, variables, constants, resource
    // strings.
    const char* expected[kStatisticsRowCount] = {"2", "4", "2", "1", "2", "1", "1", "1", "1", "1", "1"};
    for (int i = 0; i < kStatisticsRowCount; ++i) EXPECT_EQ(figures.Counts[i], expected[i]) << kStatisticsRows[i];
    EXPECT_EQ(figures.Averages[1], "1");
}
