// Sorting by text: the order std::sort gives, on texts that share long
// beginnings, end inside each other, hold bytes above 127 or repeat.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/text_sort.h"

namespace vessaro {
namespace {

TEST(TextSort, GivesTheOrderOfStdSort) {
    std::mt19937 random(7);
    const std::string pieces[] = {"/tmp/project/PlainHTML/", "IDH_", "Unit", "a", "A", "-", ".", "/", "\xe9", "",
                                  "TQ4RTOC_TopicFile"};
    for (const std::size_t count : {0u, 1u, 2u, 11u, 12u, 13u, 100u, 3000u}) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < count; ++i) {
            std::string text;
            const int parts = static_cast<int>(random() % 6);
            for (int p = 0; p < parts; ++p) text += pieces[random() % std::size(pieces)];
            texts.push_back(text);
        }
        std::vector<std::pair<std::string_view, int>> items;
        for (std::size_t i = 0; i < texts.size(); ++i) items.emplace_back(texts[i], static_cast<int>(i));
        SortByText(items.data(), items.size(), [](const auto& item) { return item.first; });
        std::vector<std::string> expected = texts;
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> sorted;
        for (const auto& [text, index] : items) {
            EXPECT_EQ(text, texts[static_cast<std::size_t>(index)]);
            sorted.emplace_back(text);
        }
        EXPECT_EQ(sorted, expected) << count << " texts";
    }
}

// Thousands of texts that differ only at their ends, and as many equal ones:
// the nesting stays bounded (the rest is compared whole).
TEST(TextSort, LongSharedBeginningsAndEqualTexts) {
    std::vector<std::string> texts;
    for (int i = 0; i < 2000; ++i) texts.push_back(std::string(3000, 'x') + std::to_string(i % 700));
    for (int i = 0; i < 500; ++i) texts.push_back("same");
    std::vector<std::string_view> views(texts.begin(), texts.end());
    std::shuffle(views.begin(), views.end(), std::mt19937(3));
    SortByText(views.data(), views.size(), [](std::string_view text) { return text; });
    EXPECT_TRUE(std::is_sorted(views.begin(), views.end()));
}

}  // namespace
}  // namespace vessaro
