/*
 * Checks the small parts that the framework is built on: file names and lists of them, string
 * lists, named values with their conversions, and lists whose entries refer back to them. A change
 * to a file name travels through a callback that carries the object concerned, or nil when a whole
 * list was cleared, and the tests count these calls as well as their senders. The last test covers
 * reference cycles, which counting alone cannot release.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/components/file_name_objects.h"
#include "framework/components/list_base.h"
#include "framework/components/named_value.h"
#include "framework/components/q4x_strings.h"

using namespace vessaro;

namespace {

// Records every sender a change callback is called with.
struct ChangeLog {
    // Plain pointers, kept for comparison only; they do not keep the senders alive.
    std::vector<IInterface*> senders;
    ChangeEvent Callback() {
        // The callback points back at this log, so the log must exist for as long as a change can
        // still be reported.
        return [this](IInterface* sender) { senders.push_back(sender); };
    }
};

IntfPtr<IQ4XFilename> NewName(const std::string& name) { return IntfPtr<IQ4XFilename>(new TQ4XFileName(name)); }

TEST(FileName, FiresOnlyOnARealChangeOfTheText) {
    IntfPtr<IQ4XFilename> name = NewName("a.pas");
    ChangeLog log;
    name->SetOnChange(log.Callback());
    name->SetName("a.pas");
    EXPECT_TRUE(log.senders.empty());
    // Only the case differs, and that counts as a change, although the lookups in a list ignore
    // case.
    name->SetName("A.pas");
    ASSERT_EQ(log.senders.size(), 1u);
    // Compares object identity, since one object can be reached through different interface
    // pointers.
    EXPECT_TRUE(SameInterfaceObject(log.senders[0], name.get()));
    EXPECT_EQ(name->GetPath(), "A.pas");
}

TEST(Filenames, ClearFiresOnceWithNilAndOnlyWhenThereWereEntries) {
    IntfPtr<IQ4XFilenames> list(new TQ4XFilenames);
    ChangeLog log;
    list->SetOnChange(log.Callback());
    list->Clear();
    EXPECT_TRUE(log.senders.empty());
    for (const char* n : {"a", "b", "c"}) list->Add(NewName(n));
    // Drops whatever the Add calls reported, so that only the call made by Clear is left: one with
    // nil, not one for each of the three entries.
    log.senders.clear();
    list->Clear();
    EXPECT_EQ(log.senders, std::vector<IInterface*>{nullptr});
    EXPECT_EQ(list->GetCount(), 0);
}

TEST(Filenames, EntriesReportRenamesToTheListsListener) {
    IntfPtr<IQ4XFilenames> list(new TQ4XFilenames);
    IntfPtr<IQ4XFilename> added = list->AddNew();
    ChangeLog log;
    list->SetOnChange(log.Callback());  // passed on to the present entry
    added->SetName("x.pas");
    EXPECT_EQ(log.senders.size(), 1u);
    list->Remove(added);
    added->SetName("y.pas");  // detached: no more calls
    // The rename to x.pas made the first call and Remove the second. The rename to y.pas added
    // none, because the entry no longer reports to this listener.
    EXPECT_EQ(log.senders.size(), 2u);
}

TEST(Filenames, RemoveOfAnAbsentEntryFiresAndAnswersMinusOne) {
    IntfPtr<IQ4XFilenames> list(new TQ4XFilenames);
    list->Add(NewName("a"));
    ChangeLog log;
    list->SetOnChange(log.Callback());
    IntfPtr<IQ4XFilename> stranger = NewName("b");
    // The listener is called even though nothing was removed, with the absent entry as the sender.
    // Only the answer -1 and the unchanged count tell the two cases apart.
    EXPECT_EQ(list->Remove(stranger), -1);
    ASSERT_EQ(log.senders.size(), 1u);
    EXPECT_TRUE(SameInterfaceObject(log.senders[0], stranger.get()));
    EXPECT_EQ(list->GetCount(), 1);
}

TEST(Filenames, LookupsIgnoreCase) {
    IntfPtr<IQ4XFilenames> list(new TQ4XFilenames);
    list->Add(NewName("Src/Unit1.pas"));
    EXPECT_TRUE(list->ContainsPath("src/UNIT1.PAS"));
    EXPECT_TRUE(list->FindByName("SRC/unit1.pas"));
    EXPECT_FALSE(list->FindByName("Unit2.pas"));

    TStringList strings;
    FilenamesToStrings(list.get(), &strings, false);
    ASSERT_EQ(strings.Count(), 1);
    // The spelling is kept as it was added; case is ignored only when searching.
    EXPECT_EQ(strings[0], "Src/Unit1.pas");
    // Each text carries its file name object along, so a caller can get from the string back to
    // the entry.
    EXPECT_TRUE(SameInterfaceObject(strings.Interfaces(0), list->GetItem(0).get()));
}

TEST(FileName, ExistsChecksTheDisk) {
    const testing_support::ScratchDirectory scratch;
    IntfPtr<IQ4XFilename> name = NewName(scratch.File("exists.txt"));
    // The disk is asked at each call: the same object answers true once the file has been written.
    EXPECT_FALSE(name->Exists());
    scratch.Write("exists.txt", "x");
    EXPECT_TRUE(name->Exists());
}

TEST(Q4XStrings, ContainsIgnoresCaseOnlyWhileNotCaseSensitive) {
    IntfPtr<IQ4XStrings> strings(new TQ4XStrings);
    strings->Add("Alpha");
    strings->Add("beta");
    EXPECT_TRUE(strings->Contains("ALPHA"));
    strings->SetCaseSensitive(true);
    EXPECT_FALSE(strings->Contains("ALPHA"));
    EXPECT_TRUE(strings->Contains("Alpha"));
    // The answer is the index the text had, here 1 after "Alpha" at 0. Once it is gone the answer
    // is -1.
    EXPECT_EQ(strings->Remove("beta"), 1);
    EXPECT_EQ(strings->Remove("beta"), -1);

    TStringList out;
    strings->AppendToStrings(&out);
    // A line break follows the last line too.
    EXPECT_EQ(out.Text(), "Alpha\r\n");
    EXPECT_THROW(strings->AddStrings(nullptr), EAssertionFailed);
}

TEST(NamedValue, InterfaceKind) {
    // Starts with a text and kind 0, so asking for an interface raises. SetInterface is what turns
    // the kind into 1.
    IntfPtr<IQ4XSimpleNamedValue> value(new TQ4XSimpleNamedValue("Doc", std::string("x"), 0));
    try {
        value->GetInterface();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Value: Doc isn't of interface type");
    }
    IntfPtr<IInterface> target(new TQ4XStrings);
    value->SetInterface(target);
    EXPECT_EQ(value->GetKind(), 1);
    EXPECT_EQ(value->GetInterface(), target);
    value->SetAsInteger(3);  // the variant changes, the kind does not
    EXPECT_EQ(value->GetKind(), 1);
}

TEST(NamedValue, VariantConversions) {
    EXPECT_EQ(VariantToString(true), "True");
    EXPECT_EQ(VariantToString(42), "42");
    EXPECT_EQ(VariantToString(ValueVariant{}), "");
    EXPECT_EQ(VariantToInteger(std::string(" 17 ")), 17);
    // True converts to -1 and not to 1, as is usual for variants.
    EXPECT_EQ(VariantToInteger(true), -1);
    EXPECT_TRUE(VariantToBoolean(std::string("TRUE")));
    // A text is accepted as a truth word or as a number, where a number other than zero is true.
    // Text that is neither, such as "maybe", raises.
    EXPECT_TRUE(VariantToBoolean(std::string("2")));
    EXPECT_FALSE(VariantToBoolean(0));
    EXPECT_THROW(VariantToInteger(std::string("x")), EVariantTypeCastError);
    EXPECT_THROW(VariantToBoolean(std::string("maybe")), EVariantTypeCastError);
}

TEST(Basics, ByteToStrTakesTheLowByte) {
    // 261 is 256 + 5, so the low byte is 5.
    EXPECT_EQ(ByteToStr(261), "5");
    EXPECT_EQ(ByteToStr(255), "255");
}

// A list entry that points back at its owner, as model objects do.
struct Node : TInterfacedObject, IQ4XDeepReleaseable {
    // Counts the nodes that exist now, which lets the test see whether a node was really
    // destroyed.
    static inline int alive = 0;
    Node() { ++alive; }
    ~Node() override { --alive; }
    // Dropping the owner is the step that opens the cycle between a node and its list.
    void DeepRelease() override { owner.reset(); }
    IntfPtr<IInterface> owner;
};

struct NodeList : WithDeepRelease<TQ4XListBase> {
    void Add(IntfPtr<IInterface> item) { Items.push_back(std::move(item)); }
};

TEST(ListBase, DeepReleaseBreaksCycles) {
    Node::alive = 0;
    {
        IntfPtr<NodeList> list(new NodeList);
        IntfPtr<Node> node(new Node);
        // Closes the cycle: the node holds the list, and the list is about to hold the node.
        // Without a deep release neither count would reach zero.
        node->owner = IntfPtr<IInterface>(static_cast<TQ4XListBase*>(list.get()));
        list->Add(IntfPtr<IInterface>(static_cast<IQ4XDeepReleaseable*>(node.get())));
        IntfPtr<IQ4XDeepReleaseable> asReleaseable(list.get());
        // Makes the entries let go of their owner, empties the list and sets the pointer passed in
        // to nil. The list itself lives on through the local that still holds it.
        DeepReleaseAndClear(asReleaseable);
        EXPECT_EQ(asReleaseable, nullptr);
        EXPECT_EQ(list->GetCount(), 0);
    }
    // The locals of the inner block are gone by now. A node still caught in the cycle would leave
    // the count at 1.
    EXPECT_EQ(Node::alive, 0);
}

}  // namespace
