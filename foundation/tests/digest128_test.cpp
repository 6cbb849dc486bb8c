// The digest's text: what earlier builds stored must read the same.

#include <gtest/gtest.h>

#include <string>

#include "foundation/base/digest128.h"

namespace vessaro {
namespace {

// Known answers, as builds wrote them to their memos; some lanes open with
// a zero digit.
TEST(Digest128, TextIsTheTwoLanesIn32LowerCaseHexDigits) {
    const struct {
        const char* piece;
        const char* text;
    } kCases[] = {{"0", "a3be4d3deb95d755518981dc56c1a306"},
                  {"22", "0cb0de2605f85c718017f024f1a60c3c"},
                  {"64", "01037a9fc9a9ed79f54270f5b56456d3"},
                  {"75", "e26dad6becb1ffd80adce27daadbe374"},
                  {"119", "eaafe6a306f69d0a029890da42539508"}};
    for (const auto& c : kCases) {
        Digest128 digest;
        digest.Add(std::string(c.piece));
        EXPECT_EQ(digest.Text(), c.text) << c.piece;
    }
}

}  // namespace
}  // namespace vessaro
