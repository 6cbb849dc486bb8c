// The records of vertices and edges in both forms, the readers' errors on
// hostile records, and the class registries the readers consult.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/kit_classes.h"
#include "browser/diagramkit/tests/full_library.h"
#include "browser/diagramkit/tests/point_compare.h"
#include "browser/diagramkit/tests/test_data_object.h"
#include "browser/diagramkit/vertex.h"

namespace vessaro {
namespace {

// This takes the base class, so one helper serves vertices and edges alike. Comparing the returned
// bytes compares everything that WriteData stores.
std::string Binary(const TDCObject& object) {
    TDCValueWriter writer;
    object.WriteData(writer);
    return writer.Bytes();
}

std::string Text(const TDCObject& object) {
    TDCTextWriter writer;
    object.WriteText(writer);
    return writer.Text();
}

// The library, the data classes and the vertex list a diagram box would
// hand its readers.
struct TReadFixture {
    std::unique_ptr<TDCStyleLibrary> library = testing::FullLibrary();
    TDCDataClassRegistry dataClasses;
    std::vector<TDCObject*> vertices;
    std::vector<TDCObject*> edges;
    // The sample diagram carries notes as its data objects, and a reader refuses a data class that
    // is not registered, so this has to happen before any read.
    TReadFixture() { dataClasses.RegisterDataClass(testing::NoteDataClass()); }
    // The context holds pointers to the fixture's members, so the fixture must outlive it. A test
    // can pass an older version to have a record read by the rules of that time.
    TDCReadContext Context(int version = TDCStyleLibrary::kWrittenVersion) const {
        return {&vertices, &edges, library.get(), &dataClasses, version};
    }
};

// Two styled vertices and a styled edge with bends, text boxes and data.
struct TSmallDiagram {
    std::unique_ptr<TDCVertex> a;
    std::unique_ptr<TDCVertex> b;
    // The edge is declared after the vertices and so is destroyed before them. Its end handles can
    // then leave the Attached lists of vertices that still exist.
    std::unique_ptr<TDCEdge> edge;
    explicit TSmallDiagram(const TDCStyleLibrary& library) {
        a = std::make_unique<TDCVertex>(TPoint{100, 200}, &library, "Class");
        a->Id = 1;
        a->Right += 40;  // resized: the readers keep all four sides
        // The side was changed directly, so the handles are brought into line with the new
        // rectangle here.
        a->UpdateHandles();
        // The library's own text for this item is 300 times "x". A different text in the vertex
        // shows later that the reader took it from the record and not from the library.
        a->Style.DataItems[0]->Text = "TShape";
        a->DataObject = testing::Note("vertex note", -5);
        b = std::make_unique<TDCVertex>(TPoint{500, 200}, &library, "");
        b->Id = 2;
        edge = std::make_unique<TDCEdge>(a.get(), b.get(), TPoint{200, 200}, TPoint{450, 210}, &library, "Uses");
        edge->Id = 3;
        // Index 1 puts the bend between the two ends, so the route has three points.
        edge->InsertBend(1, {300, 260});
        edge->TextBoxes[1]->Text = "own text";
        edge->Style.Reserved = "reserved";
        edge->Middle->Text = "middle";
        edge->DataObject = testing::Note("edge note", 70000);
    }
};

TEST(KitRecords, VerticesAndEdgesWriteReadAndWriteTheSameBytes) {
    TReadFixture fixture;
    const TSmallDiagram diagram(*fixture.library);
    ASSERT_EQ(diagram.edge->TextBoxes.size(), 3u);

    const std::string vertexBytes = Binary(*diagram.a);
    TDCValueReader vertexReader(vertexBytes);
    const auto vertex = TDCVertex::CreateFromData(vertexReader, fixture.Context());
    // The reader must use up the record exactly. In a stream of records, one byte too many or too
    // few would make the next one start in the wrong place.
    EXPECT_TRUE(vertexReader.AtEnd());
    // Writing the copy again and comparing the bytes covers the stored fields in one step, without
    // listing them. The checks after it look at what equal bytes cannot show, such as pointers.
    EXPECT_EQ(Binary(*vertex), vertexBytes);
    EXPECT_EQ(vertex->Rect(), diagram.a->Rect());
    auto* note = dynamic_cast<testing::TNoteData*>(vertex->DataObject.get());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Note, "vertex note");
    // The owner has to be the vertex just read, not the one that was written.
    EXPECT_EQ(note->Owner, vertex.get());

    const std::string vertexText = Text(*diagram.a);
    TDCTextReader vertexLines(vertexText);
    const auto fromText = TDCVertex::CreateFromText(vertexLines, fixture.Context());
    EXPECT_EQ(Text(*fromText), vertexText);
    EXPECT_EQ(fromText->Style.DataItems[0]->Text, "TShape");

    // An edge record holds the Ids of its vertices, not the vertices themselves. The list must
    // therefore be filled before the edge is read.
    fixture.vertices = {diagram.a.get(), diagram.b.get()};
    const std::string edgeBytes = Binary(*diagram.edge);
    TDCValueReader edgeReader(edgeBytes);
    const auto edge = TDCEdge::CreateFromData(edgeReader, fixture.Context());
    EXPECT_TRUE(edgeReader.AtEnd());
    EXPECT_EQ(Binary(*edge), edgeBytes);
    // The reader links to the vertex in the list and does not make a copy of it.
    EXPECT_EQ(edge->Source, diagram.a.get());
    EXPECT_EQ(edge->RoutePoints(), diagram.edge->RoutePoints());
    EXPECT_EQ(edge->TextBoxes[1]->Text, "own text");
    EXPECT_EQ(edge->DataObject->Owner, edge.get());

    const std::string edgeText = Text(*diagram.edge);
    TDCTextReader edgeLines(edgeText);
    const auto edgeFromText = TDCEdge::CreateFromText(edgeLines, fixture.Context());
    EXPECT_EQ(Text(*edgeFromText), edgeText);
    EXPECT_EQ(edgeFromText->Style.Reserved, "reserved");
    EXPECT_EQ(edgeFromText->Middle->Text, "middle");
}

TEST(KitRecords, BareVerticesAndLoopsKeepTheirShape) {
    TReadFixture fixture;
    TDCCustomVertex vertex({50, 25});
    vertex.Id = 9;
    vertex.Right = 400;  // not the 100 x 50 the reader makes first
    TDCCustomEdge loop(&vertex, &vertex, {100, 25}, {50, 50});
    loop.Id = 10;
    loop.Middle->Text = "self";
    fixture.vertices = {&vertex};
    for (bool binary : {true, false}) {
        const std::string vertexRecord = binary ? Binary(vertex) : Text(vertex);
        const std::string loopRecord = binary ? Binary(loop) : Text(loop);
        // Both readers are set up over the same record, but each pass uses only the one that
        // matches the form. The other is never asked for a value.
        TDCValueReader vertexReader(vertexRecord);
        TDCTextReader vertexLines(vertexRecord);
        const auto readVertex = binary ? TDCCustomVertex::CreateFromData(vertexReader, fixture.Context())
                                       : TDCCustomVertex::CreateFromText(vertexLines, fixture.Context());
        EXPECT_EQ(readVertex->Rect(), vertex.Rect());
        TDCValueReader loopReader(loopRecord);
        TDCTextReader loopLines(loopRecord);
        const auto readLoop = binary ? TDCCustomEdge::CreateFromData(loopReader, fixture.Context())
                                     : TDCCustomEdge::CreateFromText(loopLines, fixture.Context());
        // The stored bends replace the three a new loop gets.
        EXPECT_EQ(readLoop->Handles.size(), 5u);
        // The handle count of five is two ends and three bends. Adding the stored bends to those
        // of a new loop would have given eight, and the record written here would differ.
        EXPECT_EQ(binary ? Binary(*readLoop) : Text(*readLoop), loopRecord);
    }
}

TEST(KitRecords, AStyledEdgeOfAVersion113StreamKeepsItsNewTextBoxes) {
    TReadFixture fixture;
    const TSmallDiagram diagram(*fixture.library);
    fixture.vertices = {diagram.a.get(), diagram.b.get()};
    // The record as version 113 wrote it: no text-box list.
    TDCValueWriter writer;
    // The numbers are the edge's Id 3, the Ids 1 and 2 of its vertices, and the two ends 200,200
    // and 450,210. They have to match the edge built below for comparison.
    for (std::int32_t value : {3, 1, 2, 200, 200, 450, 210}) writer.WriteInteger(value);
    writer.WriteString("Uses");
    // 325,205 is the point halfway between the ends: (200 + 450) / 2 and (200 + 210) / 2. It is
    // where the middle label of a straight edge sits.
    for (std::int32_t value : {325, 205, 325, 325, 205, 205, 325, 205, 0}) writer.WriteInteger(value);
    writer.WriteBoolean(true);
    diagram.edge->Style.WriteStyle(writer);
    // No data object follows, which is why the edge read back has a null DataObject.
    writer.WriteBoolean(false);
    // An edge built directly from the same style and ends shows where its boxes belong. The reader
    // finds no boxes in the record, so those made by the constructor must remain as they are.
    const TDCEdge made(diagram.a.get(), diagram.b.get(), {200, 200}, {450, 210}, fixture.library.get(), "Uses");

    TDCValueReader reader(writer.Bytes());
    const auto edge = TDCEdge::CreateFromData(reader, fixture.Context(113));
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(edge->TextBoxes.size(), made.TextBoxes.size());
    for (std::size_t i = 0; i < made.TextBoxes.size(); ++i) {
        EXPECT_EQ(edge->TextBoxes[i]->X, made.TextBoxes[i]->X) << i;
        EXPECT_EQ(edge->TextBoxes[i]->Y, made.TextBoxes[i]->Y) << i;
        EXPECT_EQ(edge->TextBoxes[i]->AnchorHandle->X, made.TextBoxes[i]->AnchorHandle->X) << i;
    }
    EXPECT_EQ(edge->DataObject, nullptr);
    // A version-114 reader expects the list where the data flag stands.
    TDCValueReader newer(writer.Bytes());
    // The same bytes are read one version later. The reader takes what stands at the data flag for
    // the text-box list and stops with a value error instead of returning a wrong edge.
    EXPECT_THROW(TDCEdge::CreateFromData(newer, fixture.Context(114)), EDCValueError);
}

TEST(KitRecords, MoreDataItemLinesThanItemsStopWithAnIndexError) {
    TReadFixture fixture;
    const TSmallDiagram diagram(*fixture.library);
    std::string text = Text(*diagram.a);
    // The count line "1" becomes "2", followed by one more line.
    const std::string countLine = "\r\nClass\r\n1\r\n";
    const std::size_t at = text.find(countLine);
    // If the layout of the text record changes, the test stops here and does not go on to edit the
    // wrong place.
    ASSERT_NE(at, std::string::npos);
    // The new line goes in front of the existing one. Item 0 then takes "first", and "TShape" is
    // left for index 1, which the style with its single data item does not have.
    text.replace(at, countLine.size(), "\r\nClass\r\n2\r\nfirst\r\n");
    TDCTextReader reader(text);
    try {
        TDCVertex::CreateFromText(reader, fixture.Context());
        FAIL() << "no error";
    } catch (const EListError& error) {
        EXPECT_NE(std::string(error.what()).find("List index out of bounds (1)"), std::string::npos) << error.what();
    }
}

TEST(KitRecords, MoreStoredTextBoxesThanTheStyleMadeStopWithAnIndexError) {
    TReadFixture fixture;
    const TSmallDiagram diagram(*fixture.library);
    fixture.vertices = {diagram.a.get(), diagram.b.get()};
    // The record is taken while the style still makes three boxes. The library is changed only
    // after that, so the two disagree when the record is read.
    const std::string bytes = Binary(*diagram.edge);
    // The library's "Uses" now makes two boxes; the record holds three.
    fixture.library->FindEdgeStyle("Uses")->TextBoxStyles.pop_back();
    TDCValueReader reader(bytes);
    try {
        TDCEdge::CreateFromData(reader, fixture.Context());
        FAIL() << "no error";
    } catch (const EListError& error) {
        // The first two stored boxes find their places at index 0 and 1. The third asks for index
        // 2, and that is the number the message must give.
        EXPECT_NE(std::string(error.what()).find("List index out of bounds (2)"), std::string::npos) << error.what();
    }
}

TEST(KitRecords, MissingVerticesAndUnknownDataClassesStopTheRead) {
    TReadFixture fixture;
    const TSmallDiagram diagram(*fixture.library);
    const std::string edgeBytes = Binary(*diagram.edge);
    // Only the source, with Id 1, is in the list. The target, with Id 2, cannot be found.
    fixture.vertices = {diagram.a.get()};
    TDCValueReader reader(edgeBytes);
    EXPECT_THROW(
        {
            try {
                TDCEdge::CreateFromData(reader, fixture.Context());
            } catch (const EDCRecordError& error) {
                // Searching backwards from position 0 can match only at the very start, so this
                // checks how the message begins and leaves the rest of it open.
                EXPECT_EQ(std::string(error.what()).rfind("Vertex Id not found", 0), 0u) << error.what();
                // The error is thrown on so that EXPECT_THROW around the block sees it and can
                // check its type.
                throw;
            }
        },
        EDCRecordError);
    const std::string vertexText = Text(*diagram.a);
    TDCDataClassRegistry empty;
    TDCReadContext context = fixture.Context();
    // Only the registry is exchanged. The vertex record names the class of its note, and the empty
    // registry does not know it.
    context.DataClasses = &empty;
    TDCTextReader lines(vertexText);
    try {
        TDCVertex::CreateFromText(lines, context);
        FAIL() << "no error";
    } catch (const EDCRecordError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Data Class not registered", 0), 0u) << error.what();
    }
}

TEST(KitRecords, EdgesFindTheLastVertexWithAnId) {
    TReadFixture fixture;
    TDCCustomVertex first({50, 25});
    TDCCustomVertex second({300, 25});
    first.Id = second.Id = 4;
    TDCCustomEdge edge(&first, &second, {100, 25}, {250, 25});
    const std::string bytes = Binary(edge);
    fixture.vertices = {&first, &second};
    TDCValueReader reader(bytes);
    const auto read = TDCCustomEdge::CreateFromData(reader, fixture.Context());
    EXPECT_EQ(read->Source, &second);
    // The edge was written from the first vertex to the second, but both ends were stored as Id 4.
    // The later vertex in the list answers for both, so the edge comes back with the same vertex
    // at each end.
    EXPECT_EQ(read->Target, &second);
}

TEST(KitRecords, TextRecordsNameTheLineThatIsNotANumber) {
    TReadFixture fixture;
    // The first line is the Id and the second holds the four sides, with the third of them not a
    // number. The error has to name the line in which it stands.
    TDCTextReader reader(std::string_view("12\r\n1 2 x 4\r\n"));
    try {
        TDCCustomVertex::CreateFromText(reader, fixture.Context());
        FAIL() << "no error";
    } catch (const EDCValueError& error) {
        EXPECT_NE(std::string(error.what()).find("Line 2"), std::string::npos) << error.what();
    }
    // A record that ends after its Id is reported with the same kind of error as a bad number, so
    // a caller needs to catch only one.
    TDCTextReader shortRecord(std::string_view("12\r\n"));
    EXPECT_THROW(TDCCustomVertex::CreateFromText(shortRecord, fixture.Context()), EDCValueError);
}

TEST(ClassRegistries, RegisterAncestorsAndRefuseASecondClassOfAName) {
    TDCDataClassRegistry data;
    // The registry hands back the address of this very descriptor, as the comparisons below show.
    // A descriptor therefore has to live for as long as it is looked up.
    const TDCDataClass child{"TChildNote", &testing::NoteDataClass(), {}, {}};
    data.RegisterDataClass(child);
    EXPECT_EQ(data.FindDataClass("TChildNote"), &child);
    // Only the child was registered by hand. Its parent and the root class came in by following
    // the parent pointers.
    EXPECT_EQ(data.FindDataClass("TNoteData"), &testing::NoteDataClass());
    EXPECT_EQ(data.FindDataClass("TDCDataObject"), &DataObjectClass());
    // Names are compared with regard to case.
    EXPECT_EQ(data.FindDataClass("tnotedata"), nullptr);
    data.RegisterDataClass(child);  // the same class again
    // The name is taken but the descriptor is another one. The repeated call above passed because
    // it gave the same descriptor again, so the address decides and not just the name.
    const TDCDataClass impostor{"TNoteData", &DataObjectClass(), {}, {}};
    try {
        data.RegisterDataClass(impostor);
        FAIL() << "no error";
    } catch (const EDCClassRegistryError& error) {
        EXPECT_STREQ(error.what(), "Class already registered: TNoteData");
    }

    TDCObjectClassRegistry objects;
    RegisterKitObjectClasses(objects);
    for (const char* name : {"TDCObject", "TDCCustomVertex", "TDCVertex", "TDCCustomEdge", "TDCEdge"})
        EXPECT_NE(objects.FindObjectClass(name), nullptr) << name;
    // A vertex read through its registered class.
    TReadFixture fixture;
    TDCCustomVertex vertex({10, 10});
    const std::string bytes = Binary(vertex);
    TDCValueReader reader(bytes);
    // The lookup goes by name and the result is known here only as a general object, so its Kind
    // is what tells that a vertex was made. A bare vertex refers to no others, so the empty vertex
    // list is enough.
    const auto read = objects.FindObjectClass("TDCCustomVertex")->CreateFromData(reader, fixture.Context());
    EXPECT_EQ(read->Kind, okVertex);
}

}  // namespace
}  // namespace vessaro
