#pragma once
// Lines and columns for messages about files: each file the messages name
// is read once and gives its messages their positions, so that a list shown
// or printed points into the files, never at 0:0 for a message that has a
// place.

#include "foundation/messages/processing_messages.h"

namespace vessaro {

// A file that cannot be read leaves its messages as they are.
void FeedFilePositions(IqsProcessingMessages* messages);

}  // namespace vessaro
