// The Qt host's reading of our file filters.

#include "foundation/qt/qt_host.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

TEST(QtHost, FiltersBecomeQtNameFilters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Units|*.pas", "Units (*.pas)"},
        {"Pascal|*.pas;*.pp;*.inc|All files|*.*", "Pascal (*.pas *.pp *.inc);;All files (*.*)"},
        {"Odd", "Odd (*)"},
    };
    for (const auto& [filter, expected] : cases) EXPECT_EQ(QtNameFilters(filter), expected) << filter;
}

}  // namespace
}  // namespace vessaro
