#pragma once
// The live-spelling marks on the Qt memo: the memo's misspelled ranges as a
// red wavy underline, an indicator of its own beside the error marks.

#include <Qsci/qsciscintilla.h>

#include <vector>

#include "editors/memo/syntax_memo.h"

namespace vessaro {

// Sets up the control's spelling indicator.
void SetUpSpellingIndicator(QsciScintilla& control);
// Replaces the control's spelling marks by the ranges.
void ShowSpellingMarks(QsciScintilla& control, const std::vector<MisspelledRange>& ranges);
// The ranges the control marks now.
std::vector<MisspelledRange> SpellingMarksOf(const QsciScintilla& control);

}  // namespace vessaro
