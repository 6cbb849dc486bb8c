// Start-tag positions: chunks reused across parses, rows and columns for
// every kind of line end, elements of older and of failed parses forgotten.

#include <gtest/gtest.h>

#include "foundation/logging/logger.h"
#include "editors/xml/tests/xml_fixture.h"
#include "editors/xml/xml_document_positions.h"

namespace vessaro::xml_test {
namespace {

// Gives the entries in stored order as name, row and column. It reads the element's name, so it
// can't be used on entries added with a null element.
std::vector<std::string> Entries(const TqsXMLDocumentPositions& positions) {
    std::vector<std::string> entries;
    const IntfPtr<TqsPositionEnumerator> it = positions.CreateEnumerator();
    while (const TqsXMLDocumentPosition* entry = it->Next())
        entries.push_back(entry->Element->GetName() + " " + std::to_string(entry->Row) + ":" +
                          std::to_string(entry->Column));
    return entries;
}

// The count includes the doc tag, which is why the loop starts at 1: a count of 3 gives doc and
// two e elements.
std::string ManyTags(int count) {
    std::string text = "<doc>";
    for (int i = 1; i < count; ++i) text += "<e/>";
    return text + "</doc>";
}

// A chunk holds 1024 entries, so 1500 tags fill one and put 476 into the next, and 1100 tags leave
// 76 there.
TEST(XmlPositions, ChunksFillAndAreReusedByTheNextParse) {
    const IntfPtr<TqsXMLDocumentPositions> positions = MakeInterface<TqsXMLDocumentPositions>();
    IntfPtr<IqsQ4RMLDocument> first = ParseText(ManyTags(1500), positions);
    ASSERT_TRUE(first);
    ASSERT_EQ(2, positions->GetChunkCount());
    EXPECT_EQ(1024, positions->GetChunk(0)->Count);
    EXPECT_EQ(476, positions->GetChunk(1)->Count);
    // Remembered to show that the next parse refills this very chunk instead of making another.
    const TqsXMLDocumentPositionChunk* second = positions->GetChunk(1);
    IntfPtr<IqsQ4RMLDocument> smaller = ParseText(ManyTags(1100), positions);
    ASSERT_EQ(2, positions->GetChunkCount());
    EXPECT_EQ(second, positions->GetChunk(1));
    EXPECT_EQ(76, positions->GetChunk(1)->Count);
    IntfPtr<IqsQ4RMLDocument> tiny = ParseText(ManyTags(3), positions);
    EXPECT_EQ(2, positions->GetChunkCount());
    // A chunk no longer needed stays in the list with a count of 0, and the enumerator must pass
    // over it: three entries come out, not leftovers of the larger parse.
    EXPECT_EQ(0, positions->GetChunk(1)->Count);
    EXPECT_EQ(3u, Entries(*positions).size());
}

TEST(XmlPositions, EveryKindOfLineEndGivesTheSameRowsAndColumns) {
    // Rows count from 0, and the column is that of the name, one past the opening bracket. a
    // follows two spaces and the bracket, hence 3; the doubled line end leaves row 2 empty, so b
    // is on row 3; c comes after the four characters of b, hence 5; d follows five characters and
    // the bracket, hence 6.
    const std::vector<std::string> expected = {"doc 0:1", "a 1:3", "b 3:1", "c 3:5", "d 4:6"};
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        // Prints the line end in escaped form, so a failure message shows which one it was.
        SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)));
        const std::string end(lineEnd);
        const std::string text = "<doc>" + end + "  <a>" + end + end + "<b/><c>" + end + "text <d/></c></a></doc>" + end;
        const IntfPtr<TqsXMLDocumentPositions> positions = MakeInterface<TqsXMLDocumentPositions>();
        IntfPtr<IqsQ4RMLDocument> document = ParseText(text, positions);
        ASSERT_TRUE(document);
        EXPECT_EQ(expected, Entries(*positions));
        // Starts from values no position can have, so a call that leaves them unset is noticed.
        int row = -1;
        int column = -1;
        ASSERT_TRUE(positions->GetPosition(document->GetRootElement(), row, column));
        EXPECT_EQ(0, row);
        EXPECT_EQ(1, column);
    }
}

TEST(XmlPositions, AnElementOfAnOlderParseIsNotFound) {
    const IntfPtr<TqsXMLDocumentPositions> positions = MakeInterface<TqsXMLDocumentPositions>();
    // The older document is held throughout, so its root is a live element with an address of its
    // own. It is not found because the second parse emptied the store.
    IntfPtr<IqsQ4RMLDocument> older = ParseText("<doc>\n<a/></doc>", positions);
    int row = -1;
    int column = -1;
    ASSERT_TRUE(positions->GetPosition(older->GetRootElement(), row, column));
    IntfPtr<IqsQ4RMLDocument> newer = ParseText("<doc><a/></doc>", positions);
    EXPECT_FALSE(positions->GetPosition(older->GetRootElement(), row, column));
    EXPECT_TRUE(positions->GetPosition(newer->GetRootElement(), row, column));
}

// A parse that stops at a fatal error (a comment never closed) discards its
// tree: none of its elements may stay in the store.
TEST(XmlPositions, AFailedParseLeavesNoPosition) {
    const IntfPtr<TqsXMLDocumentPositions> positions = MakeInterface<TqsXMLDocumentPositions>();
    // Fills the store first, so the failing parses have entries to clear as well as their own to
    // discard.
    IntfPtr<IqsQ4RMLDocument> older = ParseText("<doc><a/></doc>", positions);
    ASSERT_TRUE(older);
    // Both texts start doc and a before they fail, one in an unclosed comment and one at an end
    // tag that doesn't match, so positions have already been noted by then.
    for (const char* text : {"<doc><a><!-- x", "<doc><a></b></doc>"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseText(text, positions));
        // Entries left behind would point at elements of the discarded tree, which Entries would
        // then read.
        EXPECT_EQ(std::vector<std::string>(), Entries(*positions));
    }
}

// Keeps bug reports, joined with their context, and drops ordinary entries.
class TBugLogger : public TqsBaseLogger {
public:
    void AddEntry(const std::string&, LogEntryKind, LogLevel) override {}
    void LogBug(const std::string& text, const std::string& context) override {
        bugs.push_back(text + " | " + context);
    }
    std::vector<std::string> bugs;
};

TEST(XmlPositions, AnOffsetBeyondTheTextLogsABugAndLeavesTheRest) {
    const IntfPtr<TqsXMLDocumentPositions> positions = MakeInterface<TqsXMLDocumentPositions>();
    // A null element will do, since the calculation is checked by offset alone.
    TSGML_element* a = nullptr;
    // The text below has 9 bytes, so offsets 1 and 4 lie inside it and 40 and 50 beyond its end.
    positions->Add(a, 1);
    positions->Add(a, 4);
    positions->Add(a, 40);
    positions->Add(a, 50);
    TBugLogger logger;
    {
        LoggerScope scope(logger);
        const std::string text = "ab\ncdefg\n";
        positions->CalculatePositions(text.data(), static_cast<std::int32_t>(text.size()));
    }
    // Two offsets are out of range but one bug is logged: the report is made once for the
    // calculation, not per entry.
    EXPECT_EQ(std::vector<std::string>({"Wasn't able to locate (col, row) info for some position | "
                                        "TqsXMLDocumentPositions.MakeLineAndColInfo"}),
              logger.bugs);
    const IntfPtr<TqsPositionEnumerator> it = positions->CreateEnumerator();
    const TqsXMLDocumentPosition* first = it->Next();
    const TqsXMLDocumentPosition* second = it->Next();
    // Offset 1 is on the first line. The second line starts at offset 3, so offset 4 is row 1,
    // column 1.
    EXPECT_EQ(0, first->Row);
    EXPECT_EQ(1, first->Column);
    EXPECT_EQ(1, second->Row);
    EXPECT_EQ(1, second->Column);
}

}  // namespace
}  // namespace vessaro::xml_test
