// Keyword-style lists split at separators, never inside a reference.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/markup/reference_aware_split.h"

namespace vessaro {
namespace {

TEST(ReferenceAwareSplit, SeparatorsThatEndAReferenceStayInIt) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a;b", {"a", "b"}},
        {" a ; ; b ;", {"a", "b"}},
        {"", {}},
        {"R&amp;D;other", {"R&amp;D", "other"}},
        {"&lt;tag&gt;", {"&lt;tag&gt;"}},
        {"x&#59;y;z", {"x&#59;y", "z"}},
        {"x&#x3B;y", {"x&#x3B;y"}},
        // Not references: a blank, nothing after "&", a lone "&#".
        {"a & b;c", {"a & b", "c"}},
        {"a&;b", {"a&", "b"}},
        {"a&#;b", {"a&#", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitOutsideReferences(c.text, ';'), c.pieces) << c.text;
}

}  // namespace
}  // namespace vessaro
