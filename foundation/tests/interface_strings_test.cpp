/*
 * Exercises two string lists that pair each string with a reference-counted interface: one reads
 * in sorted order, the other in insertion order, and both look strings up without regard to case.
 * Thing counts its live instances, which shows when a list lets go of a reference. The last test
 * turns to identity, where pointers reached through different bases of one object count as the
 * same, in a direct comparison and in a list search.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/base/interface_strings.h"

using namespace vessaro;

namespace {

// The counter is shared by the tests in this file, so a test that reads it sets it to 0 first.
struct Thing : TInterfacedObject {
    static inline int alive = 0;
    Thing() { ++alive; }
    ~Thing() override { --alive; }
};

IntfPtr<IInterface> NewThing() { return IntfPtr<IInterface>(new Thing); }

TEST(SortedInterfaceStrings, ReadsInSortedOrderAndFindsIgnoringCase) {
    IntfPtr<IqsSortedInterfaceStrings> list(new TqsSortedInterfaceStrings);
    IntfPtr<IInterface> a = NewThing(), b = NewThing(), c = NewThing();
    EXPECT_EQ(list->AddWithInterface("b", b), 0);
    // The result is the place before sorting: "A" answers 1 here but is read at 0 below, so an
    // index from an add is no key for later reads.
    EXPECT_EQ(list->AddWithInterface("A", a), 1);
    list->AddWithInterface("c", c);
    EXPECT_EQ(list->GetString(0), "A");
    EXPECT_EQ(list->GetString(1), "b");
    EXPECT_EQ(list->GetString(2), "c");
    EXPECT_EQ(list->GetInterface(0), a);
    EXPECT_EQ(list->InterfaceOf("B"), b);
    EXPECT_EQ(list->IndexOf("C"), 2);
    EXPECT_EQ(list->IndexOf("d"), -1);
    EXPECT_EQ(list->InterfaceOf("d"), nullptr);
}

TEST(SortedInterfaceStrings, SetStringResortsBeforeTheNextRead) {
    IntfPtr<IqsSortedInterfaceStrings> list(new TqsSortedInterfaceStrings);
    IntfPtr<IInterface> a = NewThing();
    list->AddWithInterface("a", a);
    list->AddWithInterface("m", nullptr);
    // Index 0 means "a" in sorted order. Renamed to "z" it moves behind "m", and its interface
    // moves along to index 1.
    list->SetString(0, "z");
    EXPECT_EQ(list->GetString(0), "m");
    EXPECT_EQ(list->GetString(1), "z");
    EXPECT_EQ(list->GetInterface(1), a);
}

TEST(SortedInterfaceStrings, SetInterfaceReplacesAndKeepsTheNewOneAlive) {
    Thing::alive = 0;
    {
        IntfPtr<IqsSortedInterfaceStrings> list(new TqsSortedInterfaceStrings);
        // The temporary pointer dies with this statement, so the list then holds the only
        // reference.
        list->AddWithInterface("a", NewThing());
        EXPECT_EQ(Thing::alive, 1);
        Thing* x = new Thing;
        list->SetInterface(0, IntfPtr<IInterface>(x));
        EXPECT_EQ(Thing::alive, 1);  // the replaced one was released
        EXPECT_EQ(list->GetInterface(0).get(), static_cast<IInterface*>(x));
        list->Clear();
        EXPECT_EQ(Thing::alive, 0);
        EXPECT_EQ(list->Count(), 0);
    }
}

TEST(InterfaceStringlist, KeepsInsertionOrder) {
    IntfPtr<IqsInterfaceStrings> list(new TqsInterfaceStringlist);
    IntfPtr<IInterface> x = NewThing();
    list->Add("b");
    list->AddWithInterface("a", x);
    EXPECT_EQ(list->GetString(0), "b");
    EXPECT_EQ(list->IndexOf("A"), 1);
    EXPECT_EQ(list->InterfaceOf("a"), x);
    EXPECT_EQ(list->InterfaceOf("b"), nullptr);
    // "a" and its interface move down from index 1 to 0, which leaves index 1 out of range.
    list->Delete(0);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->GetInterface(0), x);
    EXPECT_THROW(list->GetInterface(1), EListError);
}

struct Other : virtual IInterface {};
struct Both : TInterfacedObject, Other {};

TEST(InterfaceIdentity, ComparesObjectsNotInterfaces) {
    IntfPtr<Both> both(new Both);
    IntfPtr<IInterface> asOther(static_cast<Other*>(both.get()));
    IntfPtr<IInterface> asBase(static_cast<TInterfacedObject*>(both.get()));
    EXPECT_TRUE(SameInterfaceObject(asOther.get(), asBase.get()));
    IntfPtr<IInterface> another = NewThing();
    EXPECT_FALSE(SameInterfaceObject(asOther.get(), another.get()));

    TInterfaceList list{another, asBase};
    // The list holds asBase, yet the search with asOther finds it at 1.
    EXPECT_EQ(IndexOfInterface(&list, asOther.get()), 1);
    IntfPtr<IInterface> absent = NewThing();
    EXPECT_EQ(IndexOfInterface(&list, absent.get()), -1);
    EXPECT_THROW(IndexOfInterface(nullptr, absent.get()), EAssertionFailed);
}

}  // namespace
