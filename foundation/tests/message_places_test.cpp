/*
 * Checks how a message's place becomes text, and how lines and columns are derived from character
 * offsets by reading the source files. The first test sets line and column by hand and looks only
 * at the wording; the second lets them be computed from scratch files and then describes the
 * sorted list. Lines and columns are stored from 0 and shown from 1.
 */
#include "foundation/messages/message_places.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// An empty source leaves the message without source info, which is how the cases without a file
// are made. Line and column are left for the caller or the fill step to set.
IntfPtr<IqsProcessingMessage> PlacedMessage(const std::string& text, const std::string& source, bool fileBased,
                                            int offset, int length) {
    IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError(text, offset, length);
    if (!source.empty()) message->SetSourceInfo(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(source, fileBased, "", false)));
    return message;
}

TEST(MessagePlaces, DescribeNamesFileLineColumnAndSymbol) {
    const struct {
        const char* source;
        int offset;
        int length;
        int line;  // 0-based, as computed
        int column;
        const char* symbol;
        const char* text;
        const char* described;
    } cases[] = {
        {"/p/A.pas", 40, 2, 3, 7, "", "Bad.", "/p/A.pas:4:8: Bad."},
        {"/p/A.pas", 40, 2, 3, 7, "TShape.Area", "Bad.", "/p/A.pas:4:8 (TShape.Area): Bad."},
        // The first character of the file.
        {"/p/A.pas", 0, 1, 0, 0, "", "Bad.", "/p/A.pas:1:1: Bad."},
        // About the whole file: no line and column.
        {"/p/A.pas", 0, 0, 0, 0, "", "Unreadable.", "/p/A.pas: Unreadable."},
        {"/p/A.pas", 0, 0, 0, 0, "", "Cannot open /p/A.pas", "Cannot open /p/A.pas"},
        // A place whose line and column were never computed is not shown as 1:1.
        {"/p/A.pas", 40, 2, 0, 0, "", "Bad.", "/p/A.pas: Bad."},
        {"", 40, 2, 0, 0, "TShape", "Bad.", "TShape: Bad."},
        {"", 40, 2, 0, 0, "", "Bad.", "Bad."},
    };
    for (const auto& c : cases) {
        const IntfPtr<IqsProcessingMessage> message = PlacedMessage(c.text, c.source, true, c.offset, c.length);
        message->SetLine(c.line);
        message->SetColumn(static_cast<std::uint16_t>(c.column));
        message->SetSymbol(c.symbol);
        EXPECT_EQ(DescribeProcessingMessage(*message), c.described) << c.described;
    }
}

// Computing lines sorts the list: every file of the list is still read, and
// a message that had its place keeps it.
TEST(MessagePlaces, FillReadsEveryFileOnce) {
    const ScratchDirectory scratch;
    // Offset 15 is the "<": the third line starts at offset 9, so the stored column is 6 and 3:7
    // is shown.
    const std::string a = scratch.Write("A.pas", "unit A;\n\n  {: a<T> }\n");
    // CR LF must count as one line break: the second line starts at offset 9, so offset 13 has
    // column 4 and is shown as 2:5.
    const std::string b = scratch.Write("B.pas", "unit B;\r\n{: x&y }\r\n");
    const std::string c = scratch.Write("C.pas", "unit C;\n");
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    // In parse order: the used unit B came first.
    messages->Add(PlacedMessage("in B", b, true, 13, 2));
    messages->Add(PlacedMessage("in A", a, true, 15, 2));
    messages->Add(PlacedMessage("whole C", c, true, 0, 0));
    // Computing from offset 3 would give 1:4, so the 8:10 expected below can only come from the
    // values set here.
    const IntfPtr<IqsProcessingMessage> kept = PlacedMessage("kept", c, true, 3, 1);
    kept->SetLine(7);
    kept->SetColumn(9);
    messages->Add(kept);
    // This file is never written; failing to read it must neither throw nor stop the other
    // messages from being filled.
    messages->Add(PlacedMessage("gone", scratch.File("Gone.pas"), true, 5, 1));
    messages->Add(PlacedMessage("memory", "::memoryBased", false, 5, 1));
    FillLinesAndColumnsFromFiles(*messages);

    std::vector<std::string> described;
    for (int i = 0; i < messages->Count(); ++i)
        described.push_back(DescribeProcessingMessage(*messages->GetMessage(i)));
    // A's message now precedes B's although it was added later, and within C offset 0 comes before
    // offset 3.
    EXPECT_EQ(described, (std::vector<std::string>{a + ":3:7: in A", b + ":2:5: in B", c + ": whole C",
                                                   c + ":8:10: kept", scratch.File("Gone.pas") + ": gone",
                                                   "::memoryBased: memory"}));
}

}  // namespace
