/*
 * Covers the small containers of the base library: the object stack, the string stack, the
 * stopwatch's slots and the in-memory dataset. Reading past what a stack or stopwatch holds raises
 * EListError. The dataset tests share one helper that opens a dataset and fills it with three
 * rows, which they then sort or empty.
 */
#include <gtest/gtest.h>

#include "foundation/base/dataset.h"
#include "foundation/base/errors.h"
#include "foundation/base/stacks.h"
#include "foundation/base/stopwatch.h"

using namespace vessaro;

namespace {

// Counts its live instances in a static shared by the tests, so a test sets it to zero before it
// relies on the number.
struct Tracked : TObject {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};

TEST(Stack, PopOfTheOnlyItemLeavesItEmpty) {
    TL1Stack stack;
    Tracked item;
    stack.Push(&item);
    EXPECT_EQ(stack.Peek(), &item);
    EXPECT_EQ(stack.Pop(), &item);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_THROW(stack.Peek(), EListError);
    EXPECT_THROW(stack.Pop(), EListError);
}

TEST(Stack, ClearAndDestroyWithItemsFreeTheItems) {
    Tracked::alive = 0;
    TL1Stack stack;
    stack.Push(new Tracked);
    stack.Push(new Tracked);
    stack.Clear();
    EXPECT_EQ(Tracked::alive, 0);
    // This stack lives on the heap because DestroyWithItems takes it over; the test does not
    // delete it afterwards.
    auto* owned = new TL1Stack;
    owned->Push(new Tracked);
    TL1Stack::DestroyWithItems(owned);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(StringStack, PushPopAndClear) {
    TL1StringStack stack;
    stack.Push("a");
    stack.Push("b");
    EXPECT_EQ(stack.Pop(), "b");
    EXPECT_EQ(stack.Top(), "a");
    stack.Clear();
    EXPECT_EQ(stack.Depth(), 0);
    EXPECT_THROW(stack.Pop(), EListError);
    stack.Push("c");
    EXPECT_EQ(stack.Top(), "c");
}

TEST(StopWatch, ResetCreatesSlotsUpToTheIndex) {
    TL1StopWatch watch;
    // Resetting index 2 creates slots 0 to 2; the ones skipped get empty names, and index 3 stays
    // out of range.
    watch.Reset(2, "parse");
    EXPECT_EQ(watch.SlotCount(), 3);
    EXPECT_EQ(watch.Slot(2).name, "parse");
    EXPECT_EQ(watch.Slot(0).name, "");
    watch.Start(2);
    watch.Stop(2);
    EXPECT_EQ(watch.Slot(2).elapsed, 0);
    EXPECT_THROW(watch.Slot(3), EListError);
}

void FillUnits(TqsDataSet& data) {
    data.AddField("Unitname", FieldType::String);
    data.AddField("ID", FieldType::Integer);
    data.Open();
    for (auto [name, id] : {std::pair{"SmplShapes", 2}, {"smplBase", 1}, {"Classes", 3}}) {
        // Append adds the row at once, so no Post is needed after the values are set.
        data.Append();
        // The field was added as Unitname; names are looked up without regard to case.
        data.SetValue("unitname", std::string(name));
        data.SetValue("ID", std::int64_t{id});
    }
}

TEST(DataSet, NavigatesAndSortsIgnoringCase) {
    TqsDataSet data;
    FillUnits(data);
    EXPECT_EQ(data.RecordCount(), 3);
    // By plain byte order SmplShapes would precede smplBase, as capitals sort before small
    // letters.
    data.SortBy({"Unitname"});
    std::vector<std::string> names;
    for (data.First(); !data.Eof(); data.Next()) names.push_back(data.AsString("Unitname"));
    EXPECT_EQ(names, (std::vector<std::string>{"Classes", "smplBase", "SmplShapes"}));
    // The second argument sorts descending, and the row read straight afterwards is the one with
    // the highest ID.
    data.SortBy({"ID"}, true);
    EXPECT_EQ(data.AsString("ID"), "3");
    EXPECT_THROW(data.Value("Missing"), Exception);
}

TEST(DataSet, EmptyDataSetDeletesEveryRowAndReenablesControls) {
    TqsDataSet data;
    FillUnits(data);
    EmptyDataSet(&data);
    EXPECT_EQ(data.RecordCount(), 0);
    EXPECT_TRUE(data.Eof());
    EXPECT_FALSE(data.ControlsDisabled());
}

TEST(DataSet, EmptyDataSetLeavesAClosedDatasetAlone) {
    TqsDataSet data;
    data.AddField("x", FieldType::String);
    EXPECT_NO_THROW(EmptyDataSet(&data));
    EXPECT_FALSE(data.Active());
    EXPECT_THROW(data.First(), Exception);
}

}  // namespace
