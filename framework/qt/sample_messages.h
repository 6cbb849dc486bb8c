#pragma once
// A small failed parse to show the message viewers with: a topic's text and
// its messages (two errors, a warning, a hint), for vessaro-screens and the
// widget tests.

#include <string>

#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"

namespace vessaro {

// The topic's bytes (CR LF line ends, one UTF-8 word).
std::string SampleTopicText();
// The same text with its two errors corrected.
std::string CorrectedSampleTopicText();
// The messages over SampleTopicText, each with its offset, line and column,
// from the source given.
IntfPtr<IqsProcessingMessages> SampleTopicMessages(IntfPtr<IqsSourceInfo> source);

}  // namespace vessaro
