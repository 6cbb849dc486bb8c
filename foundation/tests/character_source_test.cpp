/*
 * Exercises the two character sources, one over a string and one over a mapped file, through the
 * interface they share. Some tests read only the source itself, others hand it on to a source
 * info, a lexer, a message list or a token offset. Offsets count from the start of the buffer, so
 * a byte order mark belongs to the text and its length, and only the content start skips it.
 */
#include "foundation/messages/character_source.h"

#include <gtest/gtest.h>

#include "foundation/files/memory_mapped_file.h"
#include "foundation/messages/basic_lexer.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

TEST(CharacterSource, StringSourceHasNoFileNameSoSourceInfoTakesTheDefault) {
    IntfPtr<Iqs_CharacterSource> source(new Tqs_StringBasedCharacterSource("unit A;"));
    EXPECT_FALSE(source->IsFileBased());
    EXPECT_EQ(source->GetFileName(), "");
    EXPECT_EQ(source->GetText(), "unit A;");
    EXPECT_EQ(source->GetLength(), 7);
    IntfPtr<IqsSourceInfo> info = MakeSourceInfo(source.get(), "::memoryBased");
    EXPECT_EQ(info->GetName(), "::memoryBased");
    EXPECT_FALSE(info->IsFileBased());
    EXPECT_EQ(info->GetBufferAddress(), 0u);
    // A plain source info reports address 0; the variant with buffer records where the source's
    // text lies in memory.
    EXPECT_EQ(MakeSourceInfoWithBuffer(source.get(), "x")->GetBufferAddress(),
              reinterpret_cast<std::uintptr_t>(source->GetBuffer()));
}

TEST(CharacterSource, FileSourceKeepsTheWholeFileAndStartsPastAByteOrderMark) {
    ScratchDirectory dir;
    // The escape \xBF ends at the u because u is no hex digit; a text starting with a to f or a
    // digit would be swallowed by it. The length is 3 + 7 + 2 = 12 bytes.
    const std::string name = dir.Write("Bom.pas", "\xEF\xBB\xBFunit B;\r\n");
    IntfPtr<Iqs_CharacterSource> source(new Tqs_FilemappedCharacterSource(name));
    EXPECT_TRUE(source->IsFileBased());
    EXPECT_EQ(source->GetFileName(), name);
    EXPECT_EQ(source->GetLength(), 12);
    EXPECT_EQ(source->GetContentStart(), 3);
    EXPECT_EQ(MakeSourceInfo(source.get(), "ignored")->GetName(), name);
    EXPECT_EQ(OffsetInCharacterSource(source.get(), source->GetBuffer() + 3), 3);

    IntfPtr<TqsBasicLexer> lexer(new TqsBasicLexer);
    lexer->SetInputFromSource(source.get());
    EXPECT_EQ(lexer->CurrentChar(), 'u');
    // The lexer starts at the u, but its offsets still count from the buffer's start, hence 3 and
    // not 0.
    EXPECT_EQ(lexer->OffsetOf(lexer->Cursor()), 3);
}

TEST(CharacterSource, ByteOrderMarkIsRecognisedOnlyWhole) {
    struct Case {
        std::string text;
        int start;
    };
    // A mark counts only with all three bytes and at offset 0, so two bytes, or a mark after an x,
    // leave the start at 0.
    for (const Case& k :
         {Case{"\xEF\xBB\xBF", 3}, Case{"\xEF\xBBx", 0}, Case{"\xEF\xBB", 0}, Case{"", 0}, Case{"x\xEF\xBB\xBF", 0}}) {
        IntfPtr<Iqs_CharacterSource> source(new Tqs_StringBasedCharacterSource(k.text));
        EXPECT_EQ(source->GetContentStart(), k.start) << k.text;
    }
}

TEST(CharacterSource, EmptyFileIsAnEmptySourceAndAMissingFileRaises) {
    ScratchDirectory dir;
    IntfPtr<Iqs_CharacterSource> empty(new Tqs_FilemappedCharacterSource(dir.Write("Empty.inc", "")));
    EXPECT_EQ(empty->GetLength(), 0);
    EXPECT_EQ(empty->GetText(), "");
    // The constructor itself throws, so no pointer ever takes hold of a half-built source.
    EXPECT_THROW(IntfPtr<Iqs_CharacterSource>(new Tqs_FilemappedCharacterSource(dir.File("Missing.inc"))), EMMFError);
}

TEST(CharacterSource, FeedToFillsLinesAndColumnsOfTheSourcesMessages) {
    ScratchDirectory dir;
    const std::string name = dir.Write("Lines.pas", "a\r\nb\rc\nd");
    IntfPtr<Iqs_CharacterSource> source(new Tqs_FilemappedCharacterSource(name));
    IntfPtr<IqsProcessingMessages> list(new TqsProcessingMessages);
    IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError("x", 7, 1);
    message->SetSourceInfo(MakeSourceInfo(source.get(), ""));
    list->Add(message);
    source->FeedTo(list.get());
    EXPECT_EQ(message->GetLine(), 3);
    EXPECT_EQ(message->GetColumn(), 0);
}

TEST(PointerStringToken, CopiesItsRangeOnlyWhenAsked) {
    const std::string text = "begin end";
    TqsPointerStringToken token;
    // The token points into text instead of holding a copy, so text must outlive it.
    token.SetRange(text.data() + 6, 3);
    EXPECT_EQ(token.GetText(), "end");
    EXPECT_EQ(token.GetLogicalText(), "end");
    EXPECT_EQ(token.GetLogicalStart(), text.data() + 6);
    EXPECT_EQ(token.GetLogicalContentLength(), 3);
    IntfPtr<Iqs_CharacterSource> source(new Tqs_StringBasedCharacterSource(text));
    PointerAndLength inSource{source->GetBuffer() + 6, 3};
    EXPECT_EQ(TokenOffsetInCharacterSource(source.get(), inSource), 6);
}

}  // namespace
