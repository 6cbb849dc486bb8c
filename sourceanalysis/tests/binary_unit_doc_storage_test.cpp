/*
 * Writes unit-doc items to their binary form and reads them back, as full records and as records
 * filtered to a set of tag types. Small items built by hand pin the exact bytes, so a change in
 * the order or width of a field shows at once; the Shapes fixture then checks whole unit docs.
 * Full records go through Stored and Reloaded, filtered ones through StoredFiltered and
 * ReloadedFiltered, which call the same ReadWriteFiltered and differ in passing a writer or a
 * reader.
 */
#include <gtest/gtest.h>

#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/tests/binary_unit_doc_test_support.h"
#include "sourceanalysis/tests/model_test_support.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

using namespace vessaro;
using namespace vessaro::unitdoc_testing;
using model_testing::Hex;
using model_testing::Reloaded;
using model_testing::Stored;
using T = TJavaDocTagType;

namespace {

std::string StoredFiltered(TqsUnitDocItem& item, TJavaDocTagTypes types) {
    MemoryStream stream;
    IntfPtr<IqsFiler> writer(new TqsDelphiStreamWriter(stream));
    item.ReadWriteFiltered(*writer, types);
    return stream.Bytes();
}

// The set given here may differ from the one used for writing. Bytes left over would mean that
// reader and writer disagree about the layout; that is recorded as a failure, and the item is
// still returned.
template <class Item>
std::unique_ptr<Item> ReloadedFiltered(std::string_view bytes, TJavaDocTagTypes types) {
    MemoryStream stream(bytes);
    auto item = std::make_unique<Item>();
    IntfPtr<IqsFiler> reader(new TqsDelphiStreamReader(stream));
    item->ReadWriteFiltered(*reader, types);
    EXPECT_EQ(stream.BytesLeft(), 0);
    return item;
}

// A method item "Go" with a see-also text, a summary and Params "A".
std::unique_ptr<TqsUnitDocItem_MethodOrRoutine> Overload() {
    auto item = std::make_unique<TqsUnitDocItem_MethodOrRoutine>();
    item->SetName("Go");
    item->SeeAlsoText = "S";
    item->GetOrCreateTags()->AddTag(std::make_unique<TJavaDocTag>(T::Summary, "", "x"));
    item->Params = "A";
    return item;
}

TEST(UnitDocStorage, RecordsOfAnOverloadItem) {
    auto item = Overload();
    // Name, see-also text, tag list (flags, one single tag: type, name,
    // content), Params.
    EXPECT_EQ(Hex(Stored(*item)), "02 47 6F 01 00 53 01 00 01 00 01 00 02 00 01 00 78 01 00 41");
    // GetName of an overload answers its Params, not the "Go" that was set; this is the key
    // overloads are listed under.
    EXPECT_EQ(item->GetName(), "A");
    // The filtered record has no see-also text, and no tag list without a
    // tag of the set.
    EXPECT_EQ(Hex(StoredFiltered(*item, {T::Summary})), "02 47 6F 01 00 01 00 01 00 02 00 01 00 78 01 00 41");
    // Without a matching tag the list shrinks to 00 00, but the name and Params are still written.
    EXPECT_EQ(Hex(StoredFiltered(*item, {T::Desc})), "02 47 6F 00 00 01 00 41");
}

TEST(UnitDocStorage, RecordsOfAClass) {
    TqsUnitDoc_Class item;
    item.SetName("C");
    item.Image = "i";
    item.IsComponent = true;
    // Item record, three empty member lists, Image, IsComponent.
    EXPECT_EQ(Hex(Stored(item)), "01 43 00 00 00 00 00 00 00 00 00 00 01 00 69 01");
    // Shorter than the full record by the two bytes of the empty see-also text and by the last
    // four, which hold Image and IsComponent.
    EXPECT_EQ(Hex(StoredFiltered(item, {T::Summary})), "01 43 00 00 00 00 00 00 00 00");
    auto back = Reloaded<TqsUnitDoc_Class>(Stored(item));
    EXPECT_EQ(back->Image, "i");
    EXPECT_TRUE(back->IsComponent);
}

class StoreUnitDoc : public UnitDocTest {
protected:
    // Loading in a member initialiser works because the base class constructor, which registers
    // the parser, has already run.
    std::unique_ptr<TqsBinaryUnitDoc> doc = TqsBinaryUnitDoc::Create(UnitDocFile("Shapes.UnitDoc"));
};

TEST_F(StoreUnitDoc, TheFullRecordReadsBackTheSame) {
    const std::string bytes = Stored(*doc);
    auto back = Reloaded<TqsBinaryUnitDoc>(bytes);
    // Storing the copy again compares every stored field at once, including those not looked at
    // below.
    EXPECT_EQ(Stored(*back), bytes);
    EXPECT_TRUE(back->ExplicitSummary);
    auto& shape = Item<TqsUnitDoc_Class>(back->Classes(), "TShape");
    EXPECT_EQ(shape.SeeAlsoText, "<Group><Font Points=10><See Class=\"TCircle\"/></Font></Group>");
    EXPECT_TRUE(shape.IsComponent);
    // Overloads come back under their Params, so look-ups by Params work.
    TqsUnitDoc_MethodGroup* draw = shape.FindMethodGroup("draw");
    // The group is found although the case differs. The assertion stops the test before a null
    // pointer is used.
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(Describe(draw->FindOverload("TCanvas", true)->Tags()),
              "ttSummary=Draws on a canvas.;ttParam(Canvas)=Where to draw.;");
    ASSERT_NE(back->FindRoutineGroup("MAX"), nullptr);
    EXPECT_EQ(Keys(back->FindRoutineGroup("MAX")->Overloads()), "Double@Double|Integer@Integer");
}

TEST_F(StoreUnitDoc, TheFilteredRecordKeepsOnlyTagsOfTheSet) {
    const TJavaDocTagTypes types{T::Summary, T::Param};
    auto back = ReloadedFiltered<TqsBinaryUnitDoc>(StoredFiltered(*doc, types), types);
    EXPECT_EQ(Describe(back->Tags()), "ttSummary=Shapes to draw.;");
    EXPECT_EQ(Keys(back->Classes()), "TCircle|TShape");
    auto& shape = Item<TqsUnitDoc_Class>(back->Classes(), "TShape");
    EXPECT_EQ(Describe(shape.Tags()), "ttSummary=A shape.;");
    // The fixture sets both the see-also text and IsComponent for TShape; a filtered record
    // carries neither, so they read back as empty and false.
    EXPECT_EQ(shape.SeeAlsoText, "");
    EXPECT_FALSE(shape.IsComponent);
    EXPECT_EQ(Describe(Item(back->Classes(), "TCircle").Tags()), "ttSummary=A circle.;");
    EXPECT_EQ(Describe(shape.FindMethodGroup("Draw")->FindOverload("TCanvas", true)->Tags()),
              "ttSummary=Draws on a canvas.;ttParam(Canvas)=Where to draw.;");
    // An item without tags of the set stays, without tags.
    auto& max = *back->FindRoutineGroup("Max");
    EXPECT_EQ(Describe(max.FindOverload("Integer@Integer", true)->Tags()), "ttSummary=Larger integer.;");

    // Reading keeps only the types of its own set.
    auto narrowed = ReloadedFiltered<TqsBinaryUnitDoc>(StoredFiltered(*doc, types), {T::Param});
    // The summary was written but is not in the reader's set. It must still be consumed, or
    // ReloadedFiltered would find bytes left. The result is an empty text, not the "(none)" of a
    // null list.
    EXPECT_EQ(Describe(narrowed->Tags()), "");
}

TEST_F(StoreUnitDoc, TruncatedDataIsRefused) {
    const std::string bytes = Stored(*doc);
    // A single missing byte is enough: a short read raises an error and is not filled up with a
    // default.
    EXPECT_THROW(Reloaded<TqsBinaryUnitDoc>(bytes.substr(0, bytes.size() - 1)), E_QSPersistentObjects);
    EXPECT_THROW(Reloaded<TqsBinaryUnitDoc>(bytes.substr(0, bytes.size() / 2)), E_QSPersistentObjects);
}

}  // namespace
