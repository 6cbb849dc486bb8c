/*
 * Gives messages their lines and columns by sorting the list and then running once through the
 * text. For a named source only its range of the sorted list is scanned, for memory the whole
 * list. The file methods load the text and go on as for a named buffer; names handled that way are
 * kept for IsDone until Reset.
 */
#include "foundation/messages/line_and_col_calculator.h"

#include <filesystem>

#include "foundation/base/errors.h"
#include "foundation/files/memory_mapped_file.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_LineAndColCalculator";

// One forward pass over the text for the messages first..last, which are
// sorted by offset. Position, line and column carry over between messages.
void Scan(IqsProcessingMessages* messages, int first, int last, const char* buffer, int length) {
    int p = 0, line = 0, column = 0;
    char previous = 0;
    for (int i = first; i <= last; ++i) {
        IntfPtr<IqsProcessingMessage> message = messages->GetMessage(i);
        const int offset = message->GetOffset();
        while (p < offset && p < length) {
            const char c = buffer[p];
            if (c == '\r' || c == '\n') {
                // The increment below makes this 0 for the first character of the next line.
                column = -1;
                if (c == '\r' || previous != '\r') ++line;
            }
            previous = c;
            ++p;
            ++column;
        }
        if (p != offset) {
            // Reached when the offset lies beyond the text or before the position already passed.
            // The messages after this one get no position either.
            Logger().LogBug("Wasn't able to locate (col, row) info for message with text: " + message->GetText(),
                            "TqsProcessingMessages.MakeLineAndColInfo");
            return;
        }
        message->SetLine(line);
        message->SetColumn(static_cast<std::uint16_t>(column));
    }
}

}  // namespace

// Find looks names up by binary search, which needs a sorted list.
TqsLineAndColCalculator::TqsLineAndColCalculator() { done_.SetSorted(true); }

void TqsLineAndColCalculator::CalculateForBuffer(IqsProcessingMessages* messages, const std::string& name,
                                                 const char* buffer, int length) {
    QS_ASSERT(messages && (buffer || length == 0), kUnit);
    // Brings the messages of a source together with ascending offsets, which the range lookup and
    // the single pass need.
    messages->Sort();
    // The name counts as done even when the list holds no message of this source.
    done_.Add(name);
    int first = -1, last = -1;
    if (messages->FindRangeOfSource(name, first, last))
        Scan(messages, first, last, buffer, length);
    else
        Logger().LogDevWarning("Unable to find any error (etc) messages related to: " + name +
                               " when asked to calculate the row/col positions.");
}

void TqsLineAndColCalculator::CalculateForMemory(IqsProcessingMessages* messages, const char* buffer, int length) {
    QS_ASSERT(messages && (buffer || length == 0), kUnit);
    messages->Sort();
    if (messages->Count() > 0) Scan(messages, 0, messages->Count() - 1, buffer, length);
}

void TqsLineAndColCalculator::CalculateForFile(IqsProcessingMessages* messages, const std::string& fileName) {
    std::string text;
    CalculateForFileReturningText(messages, fileName, text);
}

void TqsLineAndColCalculator::CalculateForFileReturningText(IqsProcessingMessages* messages,
                                                            const std::string& fileName, std::string& text) {
    std::error_code ec;
    // A failed size query does not count as empty, so a missing file goes on to the mapping and
    // fails there.
    if (std::filesystem::file_size(fileName, ec) == 0 && !ec) {
        text.clear();  // nothing to map; offsets beyond the text are reported as usual
    } else {
        TL1MemoryMappedFile file(fileName, 0, 0);
        text.assign(file.Data(), static_cast<size_t>(file.Size()));
    }
    CalculateForBuffer(messages, fileName, text.data(), static_cast<int>(text.size()));
}

bool TqsLineAndColCalculator::IsDone(const std::string& name) {
    int index = 0;
    return done_.Find(name, index);
}

}  // namespace vessaro
