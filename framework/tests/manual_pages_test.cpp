// The manual the Help commands open: every page a program opens is shipped
// in resources/manual.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/application/manual_pages.h"

namespace vessaro {
namespace {

// resources/manual of the source tree, looked for above the test data.
std::filesystem::path ShippedManual() {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    std::filesystem::path directory = std::filesystem::absolute(data ? data : "data");
    for (int up = 0; up < 8; ++up, directory = directory.parent_path())
        if (std::filesystem::is_directory(directory / "resources/manual")) return directory / "resources/manual";
    return {};
}

TEST(ManualPages, EveryPageAHelpCommandOpensIsShipped) {
    const std::filesystem::path manual = ShippedManual();
    ASSERT_FALSE(manual.empty()) << "no resources/manual above the test data";
    ASSERT_FALSE(ManualPagesOpened().empty());
    for (const std::string& page : ManualPagesOpened())
        EXPECT_TRUE(std::filesystem::is_regular_file(manual / page)) << page;
}

}  // namespace
}  // namespace vessaro
