// The elastic panel's width.

#include "mainwindow/reporting/elastic_panel.h"

#include <algorithm>

namespace vessaro {

std::vector<int> WithElasticPanel(std::vector<int> widths, int elasticIndex, int barWidth) {
    if (elasticIndex < 0 || elasticIndex >= static_cast<int>(widths.size())) return widths;
    int others = 0;
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
        if (i != elasticIndex) others += widths[static_cast<std::size_t>(i)];
    // With widths 0, 55 and 50, index 0 and a bar of 884, the others take 105 and the panel gets
    // 779. On a bar of 80 the difference is -25, so it gets 0.
    widths[static_cast<std::size_t>(elasticIndex)] = std::max(0, barWidth - others);
    return widths;
}

}  // namespace vessaro
