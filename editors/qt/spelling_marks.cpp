// Spelling marks as a Scintilla indicator.

#include "editors/qt/spelling_marks.h"

#include <QColor>

namespace vessaro {

namespace {

// Draws misspelled ranges as one Scintilla indicator and reads them back from the control. The
// three functions share this indicator number, and the marks live in the control alone. The set-up
// gives the indicator its look, and each later call that shows marks replaces the earlier ones.
constexpr int kSpellingIndicator = 9;  // 8 marks processing messages

}  // namespace

void SetUpSpellingIndicator(QsciScintilla& control) {
    control.SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kSpellingIndicator, QsciScintillaBase::INDIC_SQUIGGLE);
    control.SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kSpellingIndicator, QColor(Qt::red));
    control.SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, kSpellingIndicator, 1L);
}

void ShowSpellingMarks(QsciScintilla& control, const std::vector<MisspelledRange>& ranges) {
    const long length = control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Clearing and filling act on the current indicator, so it must be chosen first or another
    // indicator's marks would be changed.
    control.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kSpellingIndicator);
    control.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0UL, length);
    for (const MisspelledRange& range : ranges) {
        // A range that does not fit the text is skipped whole, not shortened: with length 10,
        // start 8 and length 3 end at 11 and draw nothing.
        if (range.start < 0 || range.start + range.length > length) continue;
        control.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(range.start),
                              static_cast<long>(range.length));
    }
}

std::vector<MisspelledRange> SpellingMarksOf(const QsciScintilla& control) {
    std::vector<MisspelledRange> ranges;
    const long length = control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Steps from run to run, marked or not, and keeps those with a nonzero value.
    for (long pos = 0; pos < length;) {
        const long end = control.SendScintilla(QsciScintillaBase::SCI_INDICATOREND, kSpellingIndicator, pos);
        if (control.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, kSpellingIndicator, pos) != 0)
            ranges.push_back({static_cast<int>(pos), static_cast<int>(end - pos)});
        // An end that does not move forward would repeat the loop forever.
        if (end <= pos) break;
        pos = end;
    }
    return ranges;
}

}  // namespace vessaro
