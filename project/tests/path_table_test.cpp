// The table of paths the build recorder keeps.

#include "project/uptodate/path_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vessaro {
namespace {

TEST(PathTable, EveryPathIsFoundWithItsValueWhereItsTextWasKept) {
    PathTable<int> table;
    // Enough paths to grow the slots many times and fill several blocks of
    // text, and one longer than a block.
    std::vector<std::string> paths;
    for (int i = 0; i < 20000; ++i)
        paths.push_back("/home/author/library/project/PlainHTML/html/IDH_Page_" + std::to_string(i) + ".htm");
    paths.push_back("/long/" + std::string(300 * 1024, 'x'));
    std::vector<std::string_view> kept;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        bool added = false;
        auto& item = table.Add(paths[i], static_cast<int>(i), added);
        ASSERT_TRUE(added) << paths[i];
        kept.push_back(item.path);
    }
    ASSERT_EQ(table.Size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto* item = table.Find(paths[i]);
        ASSERT_NE(item, nullptr) << paths[i];
        EXPECT_EQ(item->value, static_cast<int>(i));
        // The text stays where it was first kept, and reads as given.
        EXPECT_EQ(item->path.data(), kept[i].data());
        EXPECT_EQ(kept[i], paths[i]);
        EXPECT_EQ(table.Items()[i].path, paths[i]);  // in the order added
    }
    bool added = true;
    EXPECT_EQ(table.Add(paths[7], -1, added).value, 7);
    EXPECT_FALSE(added);
    EXPECT_EQ(table.Size(), paths.size());
    for (const std::string_view missing : {"/home/author", "", "/home/author/library/project/PlainHTML/html/IDH_Page_.htm"})
        EXPECT_EQ(table.Find(missing), nullptr) << missing;
}

TEST(PathTable, AnEmptyOrReservedTableFindsNothingAndAddsAsAnother) {
    PathTable<int> empty;
    EXPECT_EQ(empty.Find("/a"), nullptr);
    PathTable<int> reserved;
    reserved.Reserve(1000);
    bool added = false;
    reserved.Add("/a", 1, added);
    EXPECT_TRUE(added);
    reserved.Add("/b", 2, added);
    ASSERT_NE(reserved.Find("/b"), nullptr);
    EXPECT_EQ(reserved.Find("/b")->value, 2);
    EXPECT_EQ(reserved.Find("/a")->value, 1);
}

}  // namespace
}  // namespace vessaro
