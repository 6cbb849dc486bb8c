#pragma once
// The figures of the statistics window: the counts of the opened library
// and the members per class, as the window's labels show them.

#include <string>

namespace vessaro {

class TL1OPascalSymbolTable;

inline constexpr const char* kStatisticsCaption = "Statistics";
inline constexpr int kStatisticsRowCount = 11;
inline constexpr const char* kStatisticsRows[kStatisticsRowCount] = {
    "Units",      "Routines",   "Classes",       "Properties",       "Methods",         "Events",
    "Interfaces", "Types (other)", "Global Variables", "Global Constants", "ResourceStrings"};
inline constexpr const char* kStatisticsAverageRows[3] = {"Properties", "Methods", "Events"};

struct TBrowserStatistics {
    std::string LibraryName;
    // In the order of kStatisticsRows.
    std::string Counts[kStatisticsRowCount];
    // Properties, methods and events per class; empty without classes.
    std::string Averages[3];
};

// The figures of the table, under the library's name.
TBrowserStatistics ComputeStatistics(const std::string& libraryName, const TL1OPascalSymbolTable& table);
// "#####0.##": at most two decimals, rounded, no trailing zeros, "." as the
// separator.
std::string FormatAverage(double value);

}  // namespace vessaro
