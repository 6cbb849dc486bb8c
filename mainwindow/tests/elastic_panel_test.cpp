// The status bar's elastic panel takes the width the other panels leave.

#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/reporting/elastic_panel.h"

using namespace vessaro;

namespace {

TEST(ElasticPanel, TakesTheWidthTheOthersLeave) {
    const struct {
        std::vector<int> widths;
        int elastic;
        int barWidth;
        std::vector<int> expected;
    } cases[] = {
        {{0, 55, 50}, 0, 884, {779, 55, 50}},
        {{100, 55, 50}, 2, 300, {100, 55, 145}},
        // Narrower than the others: the elastic panel shrinks to nothing.
        {{10, 55, 50}, 0, 80, {0, 55, 50}},
        // No elastic panel, or an index of no panel: nothing changes.
        {{10, 55, 50}, kNoElasticPanel, 884, {10, 55, 50}},
        {{10, 55, 50}, 3, 884, {10, 55, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithElasticPanel(c.widths, c.elastic, c.barWidth), c.expected) << c.elastic << " at " << c.barWidth;
}

}  // namespace
