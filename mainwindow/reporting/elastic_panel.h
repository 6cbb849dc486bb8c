#pragma once
// The status bar's elastic panel: the one panel that takes up the width the
// other panels leave.

#include <vector>

namespace vessaro {

inline constexpr int kNoElasticPanel = -1;

// The panels' widths with the elastic one set to the bar's width minus the
// sum of the others (never below 0); unchanged while elasticIndex is
// kNoElasticPanel or names no panel.
std::vector<int> WithElasticPanel(std::vector<int> widths, int elasticIndex, int barWidth);

}  // namespace vessaro
