// The diagram file and the item file: written and read back, their
// versions, sections and ids, and files that do not read, which leave the
// box as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/diagramkit/tests/box_fixture.h"
#include "browser/diagramkit/tests/full_library.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

using testing::TBoxFixture;
using testing_support::ScratchDirectory;

// Without VESSARO_TEST_DATA the path is relative to the working directory. A file that cannot be
// opened gives an empty string, which the caller then sees as a difference. Binary mode keeps line
// ends and zero bytes as they are.
std::string BoxTestData(const std::string& name) {
    const char* directory = std::getenv("VESSARO_TEST_DATA");
    std::ifstream in(std::string(directory ? directory : "data") + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Compares a seed file with what the code writes; VESSARO_WRITE_SEEDS=DIR
// writes the new one there.
void ExpectSeed(const std::string& name, const std::string& written) {
    // A seed that differs fails the test even when the new one has just been written, so a run
    // that writes seeds is red and has to be repeated. The failure does not stop the test, so one
    // run can write each seed that differs.
    if (BoxTestData(name) == written) return;
    if (const char* out = std::getenv("VESSARO_WRITE_SEEDS"))
        std::ofstream(std::string(out) + "/" + name, std::ios::binary) << written;
    ADD_FAILURE() << "tests/data/" << name << " differs from what is written (VESSARO_WRITE_SEEDS=DIR writes it)";
}

// Three vertices (two with notes unless told), two edges (one with a
// bend), ids 1 to 5.
void FillDiagram(TBoxFixture& f, bool notes = true) {
    // The order of the calls fixes the ids: the vertices get 1 to 3 and the edges 4 and 5. Other
    // tests rely on 5 being the last id.
    TDCVertex* a = f.Vertex(40, 40);
    TDCVertex* b = f.Vertex(240, 40);
    TDCVertex* c = f.Vertex(240, 200);
    if (notes) {
        a->DataObject = testing::Note("TSmplShape", 1);
        b->DataObject = testing::Note("TSmplGroup", 2);
    }
    // Describe does not show this text, so its loss in a file would go unseen by the tests that
    // compare descriptions alone. Comparing the bytes of a second save can show it.
    c->Style.DataItems[0]->Text = "TSmplEllipse";
    f.Edge(a, b);
    TDCEdge* bent = f.Edge(a, c);
    // Index 1 lies between the two ends. The route runs from (120, 65) over (150, 225) to (240,
    // 225), the middle of c's left side.
    bent->InsertBend(1, {150, 225});
}

// Each object as its class, id, rectangle or route.
std::vector<std::string> Describe(const TDCDiagramBox& box) {
    std::vector<std::string> lines;
    for (const TDCObject* object : box.Vertices()) {
        // The result is used without a check, so the list must hold nothing but vertices. The same
        // goes for the edges below, which must also have both ends attached.
        const auto* vertex = dynamic_cast<const TDCVertex*>(object);
        std::string line = vertex->ClassName() + " " + std::to_string(vertex->Id) + " " +
                           std::to_string(vertex->Left) + "," + std::to_string(vertex->Top) + "," +
                           std::to_string(vertex->Right) + "," + std::to_string(vertex->Bottom) + " " +
                           vertex->Style.Name;
        // A box without a note gets no suffix, so a data object lost in reading changes the line.
        if (const auto* note = dynamic_cast<const testing::TNoteData*>(vertex->DataObject.get()))
            line += " " + note->Note;
        lines.push_back(line);
    }
    for (const TDCObject* object : box.Edges()) {
        const auto* edge = dynamic_cast<const TDCEdge*>(object);
        std::string line = edge->ClassName() + " " + std::to_string(edge->Id) + " " + std::to_string(edge->Source->Id) +
                           ">" + std::to_string(edge->Target->Id) + " " + edge->Style.Name;
        // The points include the ends and the bends, so a lost or moved bend shows.
        for (TPoint point : edge->RoutePoints()) line += " " + std::to_string(point.X) + "," + std::to_string(point.Y);
        lines.push_back(line);
    }
    return lines;
}

// The section tags a diagram file holds, in order of their place.
std::vector<std::string> Sections(const std::string& bytes) {
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const std::string tag : {"DCSTYLE", "DCGRAPH", "DCOPT", "DCBMP"}) {
        // A string is stored as the byte 6, its length and its characters. Searching for all three
        // keeps a tag from matching as part of a longer text.
        const std::size_t at = bytes.find(std::string(1, '\x06') + static_cast<char>(tag.size()) + tag);
        if (at != std::string::npos) found.emplace_back(at, tag);
    }
    // The loop found the tags in its own fixed order. Sorting by position gives the order in the
    // file, which is what the callers compare.
    std::sort(found.begin(), found.end());
    std::vector<std::string> tags;
    for (const auto& entry : found) tags.push_back(entry.second);
    return tags;
}

TEST(DiagramFile, WrittenAndReadBackGivesTheSameObjects) {
    TBoxFixture f;
    FillDiagram(f);
    f.box.SaveOptions = soDiagram | soStyles | soBoxOptions | soBitmap;
    f.box.SetBitmap(testing::SmallBitmap(3, 2));
    f.box.SetGridStep(25);
    f.box.SetScale(150);
    const std::string bytes = f.box.SaveToBytes(*f.library);

    TBoxFixture g;
    // An empty library, so the style found in it below can have come from the file alone.
    TDCStyleLibrary library;
    g.box.LoadFromBytes(bytes, library);
    EXPECT_EQ(Describe(g.box), Describe(f.box));
    EXPECT_EQ(library.LibraryName, "Box tests");
    ASSERT_NE(library.FindVertexStyle("Node"), nullptr);
    EXPECT_EQ(g.box.Bitmap(), testing::SmallBitmap(3, 2));
    EXPECT_EQ(g.box.GridStep(), 25);
    EXPECT_EQ(g.box.Scale(), 150);
    EXPECT_EQ(g.box.SaveOptions, soDiagram | soStyles | soBoxOptions | soBitmap);
    EXPECT_FALSE(g.box.Modified());
    // Saving what was read must give the same bytes. This also covers what the checks above do not
    // name, such as the text of a data item.
    EXPECT_EQ(g.box.SaveToBytes(library), bytes);
    EXPECT_EQ(g.box.SectionsRead, (std::vector<std::string>{"DCSTYLE", "DCGRAPH", "DCOPT", "DCBMP"}));
}

TEST(DiagramFile, EverySetOfSectionsReadsBackWhatWasWritten) {
    // Without a styles section the boxes take their styles from the library
    // they are read against.
    const TDCSaveOption all[] = {soStyles, soDiagram, soBoxOptions, soBitmap};
    // Each bit of set switches one section on. 5, for example, is bits 0 and 2: styles and box
    // options, with no diagram, so no objects are expected back. 0 gives a file with no section at
    // all, which must still read.
    for (int set = 0; set < 16; ++set) {
        TDCSaveOptions options = 0;
        for (int i = 0; i < 4; ++i)
            if (set & (1 << i)) options |= all[i];
        TBoxFixture f;
        FillDiagram(f);
        f.box.SaveOptions = options;
        f.box.SetBitmap(testing::SmallBitmap(3, 2));
        const std::string bytes = f.box.SaveToBytes(*f.library);

        TBoxFixture g;
        g.box.LoadFromBytes(bytes, *g.library);
        EXPECT_EQ(g.box.SectionsRead, Sections(bytes)) << set;
        EXPECT_EQ(Describe(g.box), (options & soDiagram) ? Describe(f.box) : std::vector<std::string>{}) << set;
        for (const TDCObject* object : g.box.Vertices())
            EXPECT_EQ(static_cast<const TDCVertex*>(object)->Style.Name, "Node") << set;
        // Set by hand because the save options are stored in the options section. Without that
        // section g would keep its own and write other sections than f did.
        g.box.SaveOptions = options;
        EXPECT_EQ(g.box.SaveToBytes(*g.library), bytes) << set;
    }
}

// A file whose one box "Node" (40,40)-(120,90) stores no style of its own,
// with the styles section of the library when one is given.
std::string FileWithAPlainBox(const TDCStyleLibrary* styles) {
    // Put together value by value, to get a box that stores just the name of its style. The order
    // of the writes is the format itself and must follow what the reader expects.
    TDCValueWriter writer;
    writer.WriteString("Q4DDF");
    writer.WriteInteger(115);
    writer.WriteListBegin();
    if (styles) {
        writer.WriteString("DCSTYLE");
        styles->WriteLibrary(writer);
    }
    writer.WriteString("DCGRAPH");
    writer.WriteString("Box tests");
    // The counts: one vertex, then no edges.
    writer.WriteInteger(1);
    writer.WriteInteger(0);
    writer.WriteString("TDCVertex");
    // The id, then left, top, right and bottom.
    for (int value : {1, 40, 40, 120, 90}) writer.WriteInteger(value);
    writer.WriteString("Node");
    writer.WriteBoolean(false);  // no style of its own
    writer.WriteBoolean(false);  // no data object
    writer.WriteListEnd();
    return writer.Bytes();
}

TEST(DiagramFile, ABoxWithoutItsOwnStyleTakesTheStyleOfTheFileOrElseOfTheLibrary) {
    std::unique_ptr<TDCStyleLibrary> fileStyles = testing::BoxLibrary();
    const int width = fileStyles->FindVertexStyle("Node")->Width;
    // Makes the file's "Node" differ from the library's style of the same name, so the width read
    // back tells which of the two was used.
    fileStyles->FindVertexStyle("Node")->Width = width + 7;
    for (const bool withStyles : {false, true}) {
        TBoxFixture f;
        f.box.LoadFromBytes(FileWithAPlainBox(withStyles ? fileStyles.get() : nullptr), *f.library);
        ASSERT_EQ(f.box.Vertices().size(), 1u) << withStyles;
        const auto* vertex = static_cast<const TDCVertex*>(f.box.Vertices().front());
        EXPECT_EQ(vertex->Style.Name, "Node") << withStyles;
        EXPECT_EQ(vertex->Style.Width, withStyles ? width + 7 : width) << withStyles;
    }
}

TEST(DiagramFile, TheSeedFilesAreWhatIsWritten) {
    // The files of tests/data that vessaro-tool diagram dump prints and the
    // fuzz targets start from (fuzz/corpus/diagram_file, item_file): the
    // diagram without data objects, which only their program can read, and
    // the library the item file reads against.
    TBoxFixture f;
    // Without notes, so that the file needs no registered data class to be read.
    FillDiagram(f, false);
    f.box.SaveOptions = soDiagram | soStyles | soBoxOptions | soBitmap;
    f.box.SetBitmap(testing::SmallBitmap(3, 2));
    ExpectSeed("three_classes.q4ddf", f.box.SaveToBytes(*f.library));
    ExpectSeed("three_classes.dci", f.box.ExportTextToString(*f.library));
    ExpectSeed("box_tests.q4dsl", WriteStyleLibrary(*testing::BoxLibrary()));
}

TEST(DiagramFile, ItsSectionsFollowTheSaveOptions) {
    TBoxFixture f;
    FillDiagram(f);
    // A box with untouched options writes styles and diagram.
    EXPECT_EQ(Sections(f.box.SaveToBytes(*f.library)), (std::vector<std::string>{"DCSTYLE", "DCGRAPH"}));
    // Diagram and options without styles. The order of the sections is the writer's own and not
    // that of the flags named here.
    f.box.SaveOptions = soBoxOptions | soDiagram;
    EXPECT_EQ(Sections(f.box.SaveToBytes(*f.library)), (std::vector<std::string>{"DCGRAPH", "DCOPT"}));
}

TEST(DiagramFile, TheVersionFollowsTheSignature) {
    TBoxFixture f;
    const std::string bytes = f.box.SaveToBytes(*f.library);
    // The string byte 6, the length 5 and the five letters, then the integer byte 2 and 0x73,
    // which is 115. That makes nine bytes.
    EXPECT_EQ(bytes.substr(0, 9), std::string("\x06\x05Q4DDF\x02\x73", 9));
}

// A file of that version: signature, version, and the options of a box
// 600 x 400 at 200 % (width and height only from 112 on).
std::string OptionsFile(int version) {
    // The reader takes these values by position, so one left out or added shifts all that follow.
    // The tests read 20 back as the grid step and 200 as the scale.
    TDCValueWriter writer;
    writer.WriteString("Q4DDF");
    writer.WriteInteger(version);
    writer.WriteListBegin();
    writer.WriteString("DCOPT");
    for (bool flag : {false, false}) writer.WriteBoolean(flag);
    for (int value : {0xFFFFFF, 0, 0, 20}) writer.WriteInteger(value);
    writer.WriteBoolean(false);
    for (int value : {100, 100}) writer.WriteInteger(value);
    if (version >= 112)
        for (int value : {600, 400}) writer.WriteInteger(value);
    for (int value : {200, 100}) writer.WriteInteger(value);
    for (bool flag : {true, false, true, true, false, true}) writer.WriteBoolean(flag);
    writer.WriteListEnd();
    return writer.Bytes();
}

TEST(DiagramFile, Version111StoresNoSizeAnd116IsRefused) {
    for (int version : {111, 112, 115}) {
        TBoxFixture f;
        f.box.SetBounds(300, 300);
        f.box.LoadFromBytes(OptionsFile(version), *f.library);
        EXPECT_EQ(f.box.Scale(), 200) << version;
        EXPECT_EQ(f.box.GridStep(), 20) << version;
        EXPECT_TRUE(f.box.ShowGrid()) << version;
        EXPECT_EQ(f.box.SaveOptions, soDiagram | soStyles | soBoxOptions) << version;
        // A file of version 111 has no size, so the box keeps the width of 300 it had. From 112 on
        // the stored 600 replaces it.
        EXPECT_EQ(f.box.Width(), version == 111 ? 300 : 600) << version;
    }
    // One version too old and one too new. Both must be refused by the number alone, since the
    // rest is written as for the versions that read.
    for (int version : {109, 116}) {
        TBoxFixture f;
        try {
            f.box.LoadFromBytes(OptionsFile(version), *f.library);
            ADD_FAILURE() << version;
        } catch (const EDCDiagramFileError& e) {
            EXPECT_STREQ(e.what(), "Invalid file format");
        }
    }
}

TEST(DiagramFile, AnUnknownTagIsPassedOverAlone) {
    TBoxFixture f;
    std::string bytes = OptionsFile(115);
    // "DCNEW" "DCOPT" ...: the unknown tag, then the options.
    const std::string tag = std::string("\x06\x05") + "DCNEW";
    // Offset 10 is just past the nine bytes of signature and version and the single byte that
    // begins the list, so the unknown tag comes right before "DCOPT". The reader must drop the tag
    // and go on with the very next value. Skipping more would lose the options and leave the scale
    // unchanged.
    bytes.insert(10, tag);
    f.box.LoadFromBytes(bytes, *f.library);
    EXPECT_EQ(f.box.Scale(), 200);
}

TEST(DiagramFile, ReadingIdSeventeenMakesTheNextIdEighteen) {
    TBoxFixture f;
    TDCVertex* vertex = f.Vertex(0, 0);
    // Leaves a gap in the ids. Loading must go by the highest id it reads and not by the number of
    // objects, or a later object could get an id already in use.
    vertex->Id = 17;
    const std::string bytes = f.box.SaveToBytes(*f.library);
    TBoxFixture g;
    g.box.LoadFromBytes(bytes, *g.library);
    EXPECT_EQ(g.box.NextId(), 17);
    EXPECT_EQ(g.Vertex(100, 100)->Id, 18);
}

TEST(DiagramFile, ADamagedFileNamesItselfAndTheBoxKeepsItsDiagram) {
    TBoxFixture f;
    FillDiagram(f);
    const std::string good = f.box.SaveToBytes(*f.library);
    const std::vector<std::string> before = Describe(f.box);
    const ScratchDirectory scratch;
    const std::filesystem::path dir = scratch.Path();
    // The first case ends in the middle of the data, and its message must name a byte position.
    // The second has another signature. The third is well formed up to a vertex class that is not
    // registered. Its middle part is given with an explicit length of 8, because it contains zero
    // bytes that would otherwise end the string.
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {good.substr(0, good.size() - 40), " byte "},
        {"\x06\x05Q4DSL\x02\x73\x01\x00", "File does not appear to be a valid diagram file"},
        {std::string("\x06\x05Q4DDF\x02\x73\x01\x06\x07") + "DCGRAPH" + std::string("\x06\x00\x02\x01\x02\x00\x06\x03", 8) +
             "TXY",
         "Class not registered: TXY"},
    };
    for (const auto& c : cases) {
        const std::string file = (dir / "damaged.q4ddf").string();
        std::ofstream(file, std::ios::binary) << c.bytes;
        try {
            f.box.LoadFromFile(file, *f.library);
            ADD_FAILURE() << c.message;
        } catch (const EDCDiagramFileError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(file, 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        // A load may replace the diagram only after everything has been read. The same box goes
        // through all the cases, so anything one failed load left behind would show here.
        EXPECT_EQ(Describe(f.box), before);
        EXPECT_EQ(f.library->LibraryName, "Box tests");
        EXPECT_EQ(f.box.NextId(), 5);
    }
}

TEST(DiagramFile, ABitmapSizeIsCheckedAgainstTheBytesLeftBeforeItIsMade) {
    TBoxFixture f;
    TDCValueWriter writer;
    writer.WriteString("Q4DDF");
    writer.WriteInteger(115);
    writer.WriteListBegin();
    writer.WriteString("DCBMP");
    // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so the size check needs a wider product.
    // Hardly any bytes follow, so the size has to be refused before memory is taken for it.
    writer.WriteInteger(65536);
    writer.WriteInteger(65536);
    writer.WriteInteger(0);
    writer.WriteListEnd();
    try {
        f.box.LoadFromBytes(writer.Bytes(), *f.library);
        ADD_FAILURE();
    } catch (const EDCValueError& e) {
        EXPECT_NE(std::string(e.what()).find("bitmap"), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.box.Bitmap().Width, 0);
}

TEST(DiagramFile, FilesAreWrittenWhole) {
    TBoxFixture f;
    FillDiagram(f);
    const ScratchDirectory scratch;
    const std::filesystem::path dir = scratch.Path();
    const std::string file = (dir / "diagram.q4ddf").string();
    f.box.SaveToFile(file, *f.library);
    f.box.ExportText((dir / "diagram.dci").string(), *f.library);
    // Exactly the two files asked for, so no temporary file may stay behind in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
    TBoxFixture g;
    g.box.LoadFromFile(file, *g.library);
    EXPECT_EQ(Describe(g.box), Describe(f.box));
    TBoxFixture h;
    h.box.ImportText((dir / "diagram.dci").string(), *h.library);
    EXPECT_EQ(Describe(h.box), Describe(f.box));
}

TEST(ItemFile, WrittenAndReadBackGivesTheSameObjects) {
    TBoxFixture f;
    FillDiagram(f);
    const std::string text = f.box.ExportTextToString(*f.library);
    // The signature line takes 8 characters, the library name 11, and the counts of vertices and
    // edges 5. "TD" begins the first object's class name, which makes 26.
    EXPECT_EQ(text.substr(0, 26), "DCI101\r\nBox tests\r\n3 2\r\nTD");

    TBoxFixture g;
    g.box.ImportTextFromString(text, *g.library);
    EXPECT_EQ(Describe(g.box), Describe(f.box));
    EXPECT_EQ(g.box.NextId(), 5);
    EXPECT_EQ(g.box.ExportTextToString(*g.library), text);
}

TEST(ItemFile, OlderSignaturesReadAndOthersAreRefused) {
    TBoxFixture f;
    FillDiagram(f);
    const std::string text = f.box.ExportTextToString(*f.library);
    for (const char* signature : {"DCI095", "DCI100"}) {
        TBoxFixture g;
        // The signature is six characters long, so the rest of the text stays as written and the
        // first line alone decides.
        g.box.ImportTextFromString(signature + text.substr(6), *g.library);
        EXPECT_EQ(g.box.Vertices().size(), 3u) << signature;
    }
    TBoxFixture g;
    try {
        g.box.ImportTextFromString("DCI102" + text.substr(6), *g.library, "old.dci");
        ADD_FAILURE();
    } catch (const EDCDiagramFileError& e) {
        // The name passed as third argument ends up in the message.
        EXPECT_STREQ(e.what(), "Invalid file format: old.dci");
    }
}

TEST(ItemFile, AForeignLibraryNameIsRefusedNamingBoth) {
    TBoxFixture f;
    FillDiagram(f);
    std::string text = f.box.ExportTextToString(*f.library);
    // The name begins at 8, after "DCI101" and its line end. Both names have nine characters, so
    // the rest of the text keeps its place.
    text.replace(8, 9, "Other lib");
    TBoxFixture g;
    g.Vertex(0, 0);
    try {
        g.box.ImportTextFromString(text, *g.library);
        ADD_FAILURE();
    } catch (const EDCDiagramFileError& e) {
        EXPECT_STREQ(e.what(), "Library name in file (Other lib) does not match library name (Box tests)");
    }
    // The import was refused before it touched the vertex already there.
    EXPECT_EQ(g.box.Vertices().size(), 1u);
}

TEST(ItemFile, AnObjectThatDoesNotReadTakesTheOthersReadWithIt) {
    TBoxFixture f;
    FillDiagram(f);
    const std::string text = f.box.ExportTextToString(*f.library);
    TBoxFixture g;
    TDCVertex* kept = g.Vertex(600, 600);
    // One cut falls near the end and the other in the middle, so the import fails at different
    // depths. Both run on the same box, so the second starts from what the first left.
    for (std::size_t cut : {text.size() - 3, text.size() / 2}) {
        EXPECT_THROW(g.box.ImportTextFromString(text.substr(0, cut), *g.library), Exception) << cut;
        EXPECT_EQ(g.box.Vertices(), (std::vector<TDCObject*>{kept}));
        EXPECT_TRUE(g.box.Edges().empty());
        // Taking back the objects read so far must also leave the links and the id counter as they
        // were, so that the next vertex would again get id 2.
        EXPECT_TRUE(kept->Attached.empty());
        EXPECT_EQ(g.box.NextId(), 1);
    }
}

}  // namespace
}  // namespace vessaro
