/*
 * Checks who frees what when lists own their items, and the order in which a pool of string lists
 * hands them back. The freeing tests reset a shared live-instance counter, fill a list with
 * counted objects, call one helper and expect the counter to be back at zero.
 */
#include <gtest/gtest.h>

#include "foundation/base/owned_lists.h"
#include "foundation/base/string_list.h"

using namespace vessaro;

namespace {

// Counts live instances so the tests see what was freed.
struct Tracked : TObject {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};

TEST(OwnedLists, ObjectListsFreeTheirItems) {
    Tracked::alive = 0;
    TObjectList list{new Tracked, new Tracked};
    FreeObjectsAndClearList(&list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Tracked::alive, 0);

    // The helper deletes the list as well as its items and sets the caller's pointer to null, so
    // it needs a named pointer variable.
    auto* owned = new TObjectList{new Tracked};
    FreeObjectsAndList(owned);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(Tracked::alive, 0);

    // A null list is accepted by both helpers and nothing is freed.
    TObjectList* none = nullptr;
    FreeObjectsAndClearList(none);
    FreeObjectsAndList(none);
}

TEST(OwnedLists, StringListsFreeTheirObjects) {
    Tracked::alive = 0;
    TStringList list;
    list.Add("a", new Tracked);
    list.Add("b", new Tracked);
    // Frees the attached objects but keeps both strings, with their object slots set to null. A
    // slot can therefore be filled again, as the next step does.
    FreeStringObjects(&list);
    EXPECT_EQ(Tracked::alive, 0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Objects(0), nullptr);

    list.SetObject(0, new Tracked);
    FreeObjectsAndClearStrings(&list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Tracked::alive, 0);

    auto* owned = new TStringList;
    owned->Add("x", new Tracked);
    FreeObjectsAndStrings(owned);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(StringListRecycler, HandsOutTheMostRecentlyRecycledList) {
    TL1StringListRecycler pool;
    TStringList* first = pool.Acquire();
    TStringList* second = pool.Acquire();
    EXPECT_NE(first, second);
    // Recycling first and then second makes second come out first, as from a stack. Acquired lists
    // belong to the caller, hence the deletes at the end.
    pool.Recycle(first);
    pool.Recycle(second);
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.Acquire(), second);
    EXPECT_EQ(pool.Acquire(), first);
    EXPECT_EQ(pool.IdleCount(), 0);
    delete first;
    delete second;
}

}  // namespace
