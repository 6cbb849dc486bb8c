#pragma once
// Where a processing message points, written for the reader of a build's
// log: the file, the 1-based line and column, and the symbol the message is
// about. Lines and columns come from the files the messages name.

#include <string>

#include "foundation/messages/processing_messages.h"

namespace vessaro {

// Whether the message has its line and column: one computed, or a place at
// the very start of its source. A message of offset 0 and length 0 is about
// its whole source and has none.
bool HasLineAndColumn(IqsProcessingMessage& message);

// Gives every message of a file-based source that has a place but no line
// and column yet its line and column, reading each file once. Messages that
// have theirs keep them; a file that cannot be read leaves its messages
// without.
void FillLinesAndColumnsFromFiles(IqsProcessingMessages& messages);

// "<file>:<line>:<column>: <text>" with 1-based line and column;
// "<file>: <text>" without line and column (the text alone when it names the
// file itself, or without a source). With a symbol the place reads
// "<file>:<line>:<column> (<symbol>)".
std::string DescribeProcessingMessage(IqsProcessingMessage& message);

}  // namespace vessaro
