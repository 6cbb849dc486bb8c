// The byte-exact QScintilla text control.

#include "framework/qt/text_control.h"

#include <QFont>

#include "foundation/base/utf8_ansi.h"
#include "foundation/files/file_io.h"

namespace vessaro {

namespace {

// The constructor gives this indicator its look, and AddRangeMarker, ClearRangeMarkers and
// MarkedRanges must all use the same number to see the same marks.
constexpr int kErrorIndicator = 8;  // the first indicator left free for containers

// CR LF unless the text's first line end is another.
int LineEndModeOf(const std::string& bytes) {
    // Only the first line end decides: "a\r\nb" finds '\r' at 1 with '\n' after it and gives CR
    // LF, "a\rb" gives CR, "a\nb" gives LF. A '\r' as the very last byte counts as CR, and the
    // size test keeps the look-ahead inside the text.
    const size_t end = bytes.find_first_of("\r\n");
    if (end == std::string::npos || (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n'))
        return QsciScintillaBase::SC_EOL_CRLF;
    return bytes[end] == '\r' ? QsciScintillaBase::SC_EOL_CR : QsciScintillaBase::SC_EOL_LF;
}

}  // namespace

// Walks the bytes one sequence at a time and stops at the first one the decoder rejects with
// length 0. Empty text passes, so PutBytes shows it as UTF-8.
bool IsValidUtf8(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass for ASCII without
        // the cast.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t code;
        const size_t length = UTF8SequenceAt(bytes, i, code);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

TTextControl::TTextControl(QWidget* parent) : QsciScintilla(parent) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    setFont(font);
    // Must come before TakePaletteColours, whose SCI_STYLECLEARALL copies the default style, font
    // included, to the other styles.
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, font.family().toUtf8().constData());
    TakePaletteColours();
    setWrapMode(QsciScintilla::WrapWord);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    SendScintilla(SCI_INDICSETSTYLE, kErrorIndicator, INDIC_SQUIGGLE);
    SendScintilla(SCI_INDICSETFORE, kErrorIndicator, QColor(Qt::red));
    SendScintilla(SCI_INDICSETUNDER, kErrorIndicator, 1L);
}

// Every style starts from the palette's text on its base; a lexer set later
// colours its own styles over them.
void TTextControl::TakePaletteColours() {
    const QColor text = palette().color(QPalette::Text);
    const QColor paper = palette().color(QPalette::Base);
    SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, text);
    SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, paper);
    // Copies STYLE_DEFAULT over the other styles, so both colours have to be set first. It would
    // also wipe out a lexer's colours, which is why changeEvent keeps away when there is a lexer.
    SendScintilla(SCI_STYLECLEARALL);
    setColor(text);
    setPaper(paper);
    setCaretForegroundColor(text);
    // Scintilla's own selection is a fixed light grey: under a dark palette
    // the light text on it could hardly be read.
    setSelectionBackgroundColor(palette().color(QPalette::Highlight));
    setSelectionForegroundColor(palette().color(QPalette::HighlightedText));
}

void TTextControl::changeEvent(QEvent* event) {
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !lexer()) TakePaletteColours();
}

void TTextControl::PutBytes(const std::string& bytes) {
    // Code page 0 is Scintilla's single-byte mode: each byte is one character, so bytes that are
    // not UTF-8 stay as they are.
    SendScintilla(SCI_SETCODEPAGE, IsValidUtf8(bytes) ? SC_CP_UTF8 : 0);
    SendScintilla(SCI_SETEOLMODE, LineEndModeOf(bytes));
    SendScintilla(SCI_CLEARALL);
    // The length is passed explicitly, so a zero byte inside the text does not end it.
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
}

// The file is read before LoadBytes starts, so a read that throws leaves the present text
// untouched.
void TTextControl::LoadFromFile(const std::string& fileName) { LoadBytes(ReadFileBytes(fileName)); }

// A fresh text has no undo history: the text is not also copied into one.
void TTextControl::LoadBytes(const std::string& bytes) {
    // Collection is off only while the text goes in. The buffer is emptied afterwards because
    // older undo steps would refer to text that is gone.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    PutBytes(bytes);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0L);
    SendScintilla(SCI_SETXOFFSET, 0L);
    // Drops a scroll still waiting from a selection in the previous text.
    scrollToCaretOnShow_ = false;
    modifiedAnyway_ = false;
}

void TTextControl::ReplaceBytes(int start, int length, const std::string& bytes) {
    // The target is separate from the selection. Start 4 and length 3 replace bytes 4 up to but
    // not including 7; length 0 inserts, and empty bytes delete. The code page chosen by PutBytes
    // stays as it was.
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), static_cast<long>(start + length));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.data());
}

void TTextControl::SaveToFile(const std::string& fileName) { WriteFileAtomically(fileName, GetText()); }

std::string TTextControl::GetText() {
    const long length = SendScintilla(SCI_GETLENGTH);
    // The pointer is into Scintilla's own buffer and holds only until the next call that changes
    // the text, so the bytes are copied at once.
    const auto* bytes = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return length > 0 && bytes ? std::string(bytes, static_cast<size_t>(length)) : std::string();
}

void TTextControl::SetText(const std::string& text) {
    PutBytes(text);
    // Scintilla's own flag is not enough: it falls back to unmodified when undo reaches the save
    // point, and putting empty text into an empty control never sets it.
    modifiedAnyway_ = true;
}

bool TTextControl::GetModified() { return modifiedAnyway_ || SendScintilla(SCI_GETMODIFY) != 0; }

void TTextControl::SetModified(bool modified) {
    modifiedAnyway_ = modified;
    // Clearing needs both halves, since GetModified reports either one. Setting needs only the
    // flag.
    if (!modified) SendScintilla(SCI_SETSAVEPOINT);
}

void TTextControl::SetSelection(int start, int length) {
    // Scintilla takes the caret first and the anchor second: start 10 and length 5 put the caret
    // at 15 and the anchor at 10. This message does not scroll by itself, hence the call below.
    SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(start + length), static_cast<long>(start));
    ScrollCaretIntoView();
}

void TTextControl::ScrollCaretIntoView() {
    scrollToCaretOnShow_ = !isVisible();
    if (!scrollToCaretOnShow_) SendScintilla(SCI_SCROLLCARET);
}

void TTextControl::showEvent(QShowEvent* event) {
    QsciScintilla::showEvent(event);
    if (!scrollToCaretOnShow_) return;
    // Cleared so that hiding and showing the control again keeps the place the user scrolled to.
    scrollToCaretOnShow_ = false;
    SendScintilla(SCI_SCROLLCARET);
}

int TTextControl::PositionOfLineAndColumn(int line, int column) {
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    if (line > lines) return static_cast<int>(SendScintilla(SCI_GETLENGTH));
    return static_cast<int>(SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1))) + column - 1;
}

void TTextControl::AddRangeMarker(int start, int length, int) {
    // The fill and clear messages name no indicator and act on the current one, so it is chosen
    // before each of them. The style argument is ignored: all marks look the same.
    SendScintilla(SCI_SETINDICATORCURRENT, kErrorIndicator);
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), static_cast<long>(length));
}

void TTextControl::ClearRangeMarkers() {
    SendScintilla(SCI_SETINDICATORCURRENT, kErrorIndicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
}

int TTextControl::SelectionStart() const { return static_cast<int>(SendScintilla(SCI_GETSELECTIONSTART)); }

int TTextControl::SelectionEnd() const { return static_cast<int>(SendScintilla(SCI_GETSELECTIONEND)); }

std::vector<std::pair<int, int>> TTextControl::MarkedRanges() const {
    std::vector<std::pair<int, int>> ranges;
    const long length = SendScintilla(SCI_GETLENGTH);
    for (long pos = 0; pos < length;) {
        // A run is either marked or unmarked, and this gives the end of the one at pos. With 30
        // bytes and a mark on 10 to 15 the runs end at 10, 15 and 30, and only the middle one is
        // kept. Marks that touch or overlap come back as one range.
        const long end = SendScintilla(SCI_INDICATOREND, kErrorIndicator, pos);
        if (SendScintilla(SCI_INDICATORVALUEAT, kErrorIndicator, pos) != 0)
            ranges.emplace_back(static_cast<int>(pos), static_cast<int>(end));
        // A run that does not advance would loop forever.
        if (end <= pos) break;
        pos = end;
    }
    return ranges;
}

bool TTextControl::InUtf8Mode() const { return SendScintilla(SCI_GETCODEPAGE) == SC_CP_UTF8; }

}  // namespace vessaro
