#include "foundation/documents/tree_arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "foundation/documents/document_element.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// A tree of a few nodes with attributes and a long child list, made in the
// calling thread's open arena.
std::unique_ptr<TSGML_element> SmallTree() {
    auto root = E("Root", {{"Name", "a value longer than the small-string room"}}, E("Child", {{"A", "1"}}, T("text")));
    for (int i = 0; i < 3000; ++i) root->AddSubItem(T("item " + std::to_string(i)));
    return root;
}

}  // namespace

// The arena lives while any block carved from it does, wherever the block
// went, and goes with the last one, on whichever thread frees it.
TEST(TreeArena, LivesUntilItsLastNodeIsFreedOnAnyThread) {
    const std::size_t before = LiveTreeArenas();
    std::unique_ptr<TSGML_element> root;
    {
        const TreeArenaScope arena;
        root = SmallTree();
        EXPECT_EQ(LiveTreeArenas(), before + 1);
    }
    EXPECT_EQ(LiveTreeArenas(), before + 1);
    // A node moved into a tree of the heap keeps its arena.
    auto other = E("Other", {});
    other->AddSubItem(root->RemoveSubItem(0));
    root.reset();
    EXPECT_EQ(LiveTreeArenas(), before + 1);
    EXPECT_EQ(other->GetSubItemCount(), 1);
    EXPECT_EQ(static_cast<TSGML_element*>(other->GetSubItem(0))->GetAttributeValueNoDefaultQuiet("A"), "1");
    std::thread([&] { other.reset(); }).join();
    EXPECT_EQ(LiveTreeArenas(), before);
}

// Blocks made with no arena open come from the heap, and nested scopes
// give each tree its own arena.
TEST(TreeArena, ScopesNestAndTreesWithoutOneUseTheHeap) {
    const std::size_t before = LiveTreeArenas();
    auto plain = SmallTree();
    EXPECT_EQ(LiveTreeArenas(), before);
    std::unique_ptr<TSGML_element> outer, inner;
    {
        const TreeArenaScope first;
        outer = E("Outer", {});
        {
            const TreeArenaScope second;
            inner = SmallTree();
        }
        outer->AddSubItem(T("made after the inner scope closed"));
    }
    EXPECT_EQ(LiveTreeArenas(), before + 2);
    inner.reset();
    EXPECT_EQ(LiveTreeArenas(), before + 1);
    EXPECT_EQ(static_cast<TSGML_Data*>(outer->GetSubItem(0))->Text, "made after the inner scope closed");
    outer.reset();
    EXPECT_EQ(LiveTreeArenas(), before);
}

// A freed node stays visible to the address sanitizer while its arena
// lives on: reading it is reported.
TEST(TreeArena, TheSanitizerSeesAUseAfterFree) {
    if (!kAddressSanitizer) GTEST_SKIP() << "only the address sanitizer sees it";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const TreeArenaScope arena;
            auto root = SmallTree();
            TSGML_Item* freed = root->GetSubItem(1);
            root->DeleteSubItem(1);
            volatile std::uint8_t kind = static_cast<TSGML_Data*>(freed)->Text.size() > 0 ? 1 : 0;
            (void)kind;
        },
        "use-after-poison");
}
