#pragma once
// The user's break of a long operation. The build's progress window sets
// BreakRequested when its Abort button is pressed; long operations call
// ProcessMessagesAndCheckBreak between steps.

#include <cstdint>

namespace vessaro {

extern bool BreakRequested;

// Lets pending window events run, then raises EQSBreak once per request.
void ProcessMessagesAndCheckBreak();

// Takes one pending event of that number for that window out of the queue.
void RemovePendingMessage(std::uintptr_t window, unsigned message);

}  // namespace vessaro
