// The statistics window's figures.

#include "browser/statistics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

// Works out the figures of a symbol table as display text: plain counts, plus members per class as
// short decimals. The averages go through FormatAverage, which does its work on whole hundredths.
std::string FormatAverage(double value) {
    // Hundredths, rounded half away from zero as the format does.
    const long long hundredths = std::llround(value * 100.0);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", hundredths / 100, std::llabs(hundredths % 100));
    std::string text = buffer;
    // Integer division loses the sign between -1 and 0: -25 hundredths print as "0.25" and need
    // the minus put back, while -150 already gives "-1.50".
    if (hundredths < 0 && hundredths > -100) text = "-" + text;
    while (text.back() == '0') text.pop_back();
    // Trimming zeros stops at the point, so "10.00" becomes "10." and then "10", not "1".
    if (text.back() == '.') text.pop_back();
    return text;
}

TBrowserStatistics ComputeStatistics(const std::string& libraryName, const TL1OPascalSymbolTable& table) {
    TBrowserStatistics figures;
    figures.LibraryName = libraryName;
    const int counts[kStatisticsRowCount] = {
        table.UnitCount(),          table.RoutineCount(),
        table.ClassCount(),         table.AllPropertiesCount(),
        table.AllMethodsCount(),    table.AllEventsCount(),
        table.InterfaceCount(),     table.OtherTypes().Count(),
        table.VariableCount(),      table.Constants().Count(),
        table.ResourceStrings().Count()};
    for (int i = 0; i < kStatisticsRowCount; ++i) figures.Counts[i] = std::to_string(counts[i]);
    if (table.ClassCount() != 0) {
        // A double makes the divisions below fractional: 7 properties in 2 classes give "3.5".
        const double classes = table.ClassCount();
        figures.Averages[0] = FormatAverage(table.AllPropertiesCount() / classes);
        figures.Averages[1] = FormatAverage(table.AllMethodsCount() / classes);
        figures.Averages[2] = FormatAverage(table.AllEventsCount() / classes);
    }
    return figures;
}

}  // namespace vessaro
