/*
 * Tests the list that collects processing messages, the contexts that count and limit them, and
 * the calculation of line and column from text offsets. Messages pass through the current context
 * when added: it counts them and decides whether an error is stored. Stored messages can then be
 * sorted by source and offset, removed by source, or given positions from the source's text before
 * a viewer prints them. Small helpers below build sources, messages and lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/standard_logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_viewers.h"
#include "foundation/messages/processing_messages.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;

namespace {

// Each call makes a separate object, even for a name used before, so tests can tell matching by
// identity from matching by name.
IntfPtr<IqsSourceInfo> Source(const std::string& name) {
    return IntfPtr<IqsSourceInfo>(new TqsSourceInfo(name, true, "", false));
}

// Without a source argument the message belongs to no source, which the list has to cope with when
// it filters.
IntfPtr<IqsProcessingMessage> Message(const std::string& text, int offset, std::uint8_t kind,
                                      IntfPtr<IqsSourceInfo> source = nullptr) {
    IntfPtr<IqsProcessingMessage> m = TqsProcessingMessage::Create(text, offset, 0, kind);
    m->SetSourceInfo(std::move(source));
    return m;
}

IntfPtr<IqsProcessingMessages> NewList() { return IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages); }

std::vector<std::string> Texts(IqsProcessingMessages* list) {
    std::vector<std::string> result;
    for (int i = 0; i < list->Count(); ++i) result.push_back(list->GetMessage(i)->GetText());
    return result;
}

TEST(ProcessingMessages, SortsBySourceNameIgnoringCaseThenByOffset) {
    auto list = NewList();
    auto b = Source("b.xml"), a = Source("A.xml");
    list->Add(Message("b9", 9, kMessageError, b));
    list->Add(Message("a5", 5, kMessageError, a));
    list->Add(Message("b1", 1, kMessageHint, b));
    list->Add(Message("a2", 2, kMessageWarning, a));
    list->Sort();
    EXPECT_EQ(Texts(list.get()), (std::vector<std::string>{"a2", "a5", "b1", "b9"}));
    int first = 0, last = 0;
    // The range is inclusive and the name is matched without regard to case. After sorting, b.xml
    // holds positions 2 and 3. One pair of indexes can describe a source only because sorting puts
    // its messages side by side.
    EXPECT_TRUE(list->FindRangeOfSource("B.XML", first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    EXPECT_FALSE(list->FindRangeOfSource("c.xml", first, last));
    // A source without messages sets first to -1 as well as returning false.
    EXPECT_EQ(first, -1);
}

TEST(ProcessingMessages, CountsAndFirstError) {
    auto list = NewList();
    list->Add(Message("h", 0, kMessageHint));
    list->Add(Message("w", 0, kMessageWarning));
    list->Add(Message("f", 0, kMessageFatalError));
    list->Add(Message("e", 0, kMessageError));
    // Fatal errors count as errors, so "f" and "e" give 2, and the first error is "f", which
    // precedes "e" in the list.
    EXPECT_EQ(list->ErrorCount(), 2);
    EXPECT_EQ(list->CountOfKinds(MessageKindBit(kMessageHint) | MessageKindBit(kMessageWarning)), 2);
    EXPECT_EQ(list->FirstError()->GetText(), "f");
    // Valid indexes run from 0 to 3 here; the count itself is already out of range.
    EXPECT_THROW(list->GetMessage(4), EListError);
}

TEST(ProcessingContext, ErrorLimitKeepsTheFirstLimitMinusOneErrors) {
    auto list = NewList();
    IntfPtr<IqsProcessingContext> context(new TqsProcessingContext);
    // With a limit of 3, e0 and e1 are stored, and the third error reaches the limit and is
    // refused along with the later ones. Warnings and hints are still stored. The context counts
    // refused errors too, giving 5 errors and 7 messages in total.
    context->SetErrorLimit(3);
    list->PushContext(context);
    for (int i = 0; i < 5; ++i) list->Add(Message("e" + std::to_string(i), i, kMessageError));
    list->Add(Message("w", 0, kMessageWarning));
    list->Add(Message("h", 0, kMessageHint));
    EXPECT_EQ(Texts(list.get()), (std::vector<std::string>{"e0", "e1", "w", "h"}));
    EXPECT_EQ(context->ErrorCount(), 5);
    EXPECT_EQ(context->TotalCount(), 7);
}

TEST(ProcessingContext, ZeroLimitRefusesEveryError) {
    auto list = NewList();
    IntfPtr<IqsProcessingContext> context(new TqsProcessingContext);
    // Zero means that no error is stored; it does not mean "no limit".
    context->SetErrorLimit(0);
    list->PushContext(context);
    list->Add(Message("e", 0, kMessageError));
    EXPECT_EQ(list->Count(), 0);
}

TEST(ProcessingContext, InnerMessagesAreCountedOnlyByCountingOuterContexts) {
    IntfPtr<IqsProcessingContext> outer(new TqsProcessingContext), inner(new TqsProcessingContext);
    // Only the inner context is pushed; the outer one is reached through this link.
    inner->SetOuterContext(outer);
    auto list = NewList();
    list->PushContext(inner);
    list->Add(Message("e", 0, kMessageError));
    EXPECT_EQ(outer->ErrorCount(), 0);
    // Counting starts from here and is not made up for earlier messages, so the outer context ends
    // with 1 error and the inner with 2.
    outer->SetCounting(true);
    list->Add(Message("e", 0, kMessageError));
    EXPECT_EQ(outer->ErrorCount(), 1);
    EXPECT_EQ(inner->ErrorCount(), 2);
}

TEST(ProcessingContext, NonIntrusiveContextLetsTheOuterLimitApply) {
    IntfPtr<IqsProcessingContext> outer(new TqsProcessingContext);
    // A limit of 1 stores no errors, since the first one already reaches it. The inner context
    // sets no limit of its own and lets this one decide. The outer count also rises without
    // SetCounting, unlike with an ordinary inner context.
    outer->SetErrorLimit(1);
    IntfPtr<IqsProcessingContext> inner(new TqsNonIntrusiveProcessingContext);
    inner->SetOuterContext(outer);
    auto list = NewList();
    list->PushContext(inner);
    list->Add(Message("e", 0, kMessageError));
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(outer->ErrorCount(), 1);
    EXPECT_EQ(inner->ErrorCount(), 1);
}

TEST(ProcessingMessages, ContextStack) {
    auto list = NewList();
    EXPECT_EQ(list->CurrentContext(), nullptr);
    try {
        // Popping an empty stack raises an error, whereas asking for the current context just
        // gives null.
        list->PopContext();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Internal error: No context to pop"), std::string::npos);
        EXPECT_NE(e.Message().find("Context: TqsProcessingMessages.PopContext"), std::string::npos);
    }
    IntfPtr<IqsProcessingContext> context(new TqsProcessingContext);
    list->PushContext(context);
    EXPECT_EQ(list->CurrentContext(), context);
    EXPECT_EQ(list->PopContext(), context);
}

TEST(ProcessingMessages, RemoveMessagesOfSourceByNameOrIdentity) {
    auto list = NewList();
    auto upper = Source("UNIT1.PAS"), lower = Source("unit1.pas");
    list->Add(Message("1", 0, kMessageError, upper));
    list->Add(Message("2", 1, kMessageError, lower));
    list->Add(Message("3", 2, kMessageError));
    // True compares the source objects, so only message 2 goes although the other name differs
    // only in case. False compares names ignoring case and takes message 1 as well. Message 3 has
    // no source and survives both.
    list->RemoveMessagesOfSource(lower.get(), true);
    EXPECT_EQ(Texts(list.get()), (std::vector<std::string>{"1", "3"}));
    list->RemoveMessagesOfSource(lower.get(), false);
    EXPECT_EQ(Texts(list.get()), (std::vector<std::string>{"3"}));
}

TEST(MessageSource, CountsErrorsEvenWithoutAList) {
    IntfPtr<TqsMessageSource> source(new TqsMessageSource);
    source->AddMessage(Message("e", 0, kMessageError));
    source->AddMessage(Message("w", 0, kMessageWarning));
    EXPECT_EQ(source->ErrorCount(), 1);

    auto list = NewList();
    // The next list is only set aside here. ResetMessages makes it current, empties the "next"
    // slot and zeroes the error count; a reset with nothing set aside leaves the source without a
    // list.
    source->SetNextProcessingMessages(list);
    source->ResetMessages();
    EXPECT_EQ(source->ErrorCount(), 0);
    EXPECT_EQ(source->GetProcessingMessages(), list);
    EXPECT_EQ(source->GetNextProcessingMessages(), nullptr);
    source->AddMessage(Message("f", 0, kMessageFatalError));
    EXPECT_EQ(list->Count(), 1);
    source->ResetMessages();
    EXPECT_EQ(source->GetProcessingMessages(), nullptr);
}

struct LineCase {
    const char* name;
    std::string text;
    std::vector<int> offsets;
    std::vector<std::pair<int, int>> lineColumns;
};

// The test framework finds this by argument lookup and prints a case by its name instead of
// dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineAndColumn : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineAndColumn, EveryKindOfLineEndEndsOneLine) {
    const LineCase& c = GetParam();
    auto list = NewList();
    auto source = Source("doc.xml");
    // Offsets within each case never decrease, so message i still belongs to offset i if the list
    // gets sorted.
    for (int offset : c.offsets) list->Add(Message("m", offset, kMessageError, source));
    list->MakeLineAndColInfo("doc.xml", c.text.data(), static_cast<int>(c.text.size()));
    for (size_t i = 0; i < c.offsets.size(); ++i) {
        IntfPtr<IqsProcessingMessage> m = list->GetMessage(static_cast<int>(i));
        EXPECT_EQ(std::make_pair(m->GetLine(), static_cast<int>(m->GetColumn())), c.lineColumns[i]) << "offset " << c.offsets[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calculator, LineAndColumn,
    ::testing::Values(
        LineCase{"CrLf", "ab\r\ncd\r\ne", {0, 4, 5, 8}, {{0, 0}, {1, 0}, {1, 1}, {2, 0}}},
        LineCase{"Lf", "ab\ncd\ne", {0, 3, 4, 6}, {{0, 0}, {1, 0}, {1, 1}, {2, 0}}},
        LineCase{"Cr", "ab\rcd\re", {1, 3, 6}, {{0, 1}, {1, 0}, {2, 0}}},
        LineCase{"Mixed", "ab\r\ncd\ne", {0, 4, 5, 7}, {{0, 0}, {1, 0}, {1, 1}, {2, 0}}},
        LineCase{"BlankLines", "a\n\n\r\n\rb", {6}, {{4, 0}}},
        LineCase{"SameOffset", "x\r\nyz", {4, 4}, {{1, 1}, {1, 1}}},
        LineCase{"TabIsOneColumn", "\t\tx", {2}, {{0, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineAndColumnCalculator, OffsetBeyondTheTextStopsWithOneLoggedBug) {
    TqsStandardLogger log;
    LoggerScope scope(log);
    auto list = NewList();
    auto source = Source("doc.xml");
    list->Add(Message("near", 1, kMessageError, source));
    list->Add(Message("far", 50, kMessageError, source));
    list->Add(Message("farther", 60, kMessageError, source));
    // A marker value: if the calculation went on past the first bad offset, this line number could
    // change.
    list->GetMessage(2)->SetLine(7);
    list->MakeLineAndColInfo("doc.xml", "a\nb", 3);
    // Offset 1 is the line feed itself, which still belongs to the line it ends, so its column is
    // 1.
    EXPECT_EQ(list->GetMessage(0)->GetColumn(), 1);
    EXPECT_EQ(list->GetMessage(2)->GetLine(), 7);  // untouched
    const auto& entries = log.Root().SubEntries();
    // Two offsets lie beyond the 3 characters, but the work stops at the first, so only "far" is
    // logged.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->Kind(), LogEntryKind::Bug);
    EXPECT_EQ(entries[0]->Text(),
              "Wasn't able to locate (col, row) info for message with text: far  "
              "(TqsProcessingMessages.MakeLineAndColInfo)");
}

TEST(LineAndColumnCalculator, UnknownSourceLogsADeveloperWarningAndIsMarkedDone) {
    TqsStandardLogger log;
    LoggerScope scope(log);
    auto list = NewList();
    list->Add(Message("m", 0, kMessageError, Source("a.xml")));
    IntfPtr<IqsLineAndColCalculator> calculator = list->GetLineAndColCalculator();
    calculator->CalculateForBuffer(list.get(), "b.xml", "x", 1);
    ASSERT_EQ(log.Root().SubEntries().size(), 1u);
    EXPECT_EQ(log.Root().SubEntries()[0]->Text(),
              "Unable to find any error (etc) messages related to: b.xml when asked to calculate the row/col "
              "positions.");
    // The source counts as done although no message matched it, and the name is compared without
    // regard to case. Clearing the list also clears these marks.
    EXPECT_TRUE(calculator->IsDone("B.XML"));
    list->Clear();
    EXPECT_FALSE(calculator->IsDone("b.xml"));
}

TEST(LineAndColumnCalculator, CalculatesForAFileAndReturnsItsText) {
    const testing_support::ScratchDirectory scratch;
    const std::string path = scratch.Write("linecol.pas", "unit A;\r\ninterface\r\n");
    auto list = NewList();
    list->Add(Message("m", 9, kMessageError, Source(path)));
    std::string text;
    list->GetLineAndColCalculator()->CalculateForFileReturningText(list.get(), path, text);
    EXPECT_EQ(text, "unit A;\r\ninterface\r\n");
    EXPECT_EQ(list->GetMessage(0)->GetLine(), 1);
    EXPECT_EQ(list->GetMessage(0)->GetColumn(), 0);
}

TEST(HeadlessMessageViewer, PrintsKindLineColumnAndText) {
    std::ostringstream out;
    IntfPtr<IqsMessageViewer> viewer(new HeadlessMessageViewer(&out));
    auto list = NewList();
    auto source = Source("doc.xml");
    list->Add(Message("Unknown element", 3, kMessageError, source));
    list->Add(Message("Deprecated", 0, kMessageWarning, source));
    list->MakeLineAndColInfo("doc.xml", "a\nbcd", 5);
    viewer->ShowMessages(list);
    // Output follows the offsets, not the order of adding. Each line starts with the kind as a
    // number, here 1 for a warning and 2 for an error. Offset 3 is the "c" in "a\nbcd", hence 1:1.
    EXPECT_EQ(out.str(), "1 0:0 Deprecated\n2 1:1 Unknown element\n");
    viewer->Clear();
    // The viewer works on the caller's list, so clearing the viewer empties that list too.
    EXPECT_EQ(list->Count(), 0);
}

TEST(DocumentPositionTranslator, SubtractsTheBase) {
    IntfPtr<IqsDocumentPositionTranslator> t(new TqsDocumentPositionTranslator(1000));
    EXPECT_EQ(t->Translate(1042), 42);
}

}  // namespace
