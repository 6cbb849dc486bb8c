#pragma once
// A small log with failed tasks, warnings, a possible bug and a bug: what
// the screenshots and the widget tests show in the log viewer.

namespace vessaro {

class TqsStandardLogger;

// Clears the logger and logs into it:
//   Build "SampleLib" (SubFailed)
//     Parse units (Ok): a hint
//     Write topics (Failed): a warning, a bug
//     Write contents (Failed): a possible bug
//   Refresh unit docs (Ok): a warning
void FillSampleLog(TqsStandardLogger& logger);

}  // namespace vessaro
