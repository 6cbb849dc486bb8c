// The memo's store over Scintilla's byte interface.

#include "editors/qt/scintilla_text_store.h"

#include <QFont>

#include <algorithm>

namespace vessaro {

// Answers the memo's store calls by sending messages to the Scintilla control, which holds the
// text, the undo history and the line states; the store itself keeps only the change listener and
// the hide-selection setting. Positions and lengths are in bytes. Text changes in the control
// reach the memo through the listener, and the start state of a line comes from the control's
// styling, which is brought up to that line on demand.
ScintillaTextStore::ScintillaTextStore(TTextControl& control) : control_(control) {
    // The lambda uses the store itself, while the connection lasts as long as the control, so the
    // store must live as long as the control can signal changes.
    QObject::connect(&control_, &QsciScintilla::textChanged, &control_, [this] {
        if (listener_) listener_();
    });
}

int ScintillaTextStore::Length() const { return static_cast<int>(control_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)); }

std::string ScintillaTextStore::TextRange(int start, int length) const {
    const int size = Length();
    // Out-of-range requests are cut to the text: in 12 bytes, start 8 with length 10 gives the 4
    // bytes from 8 to 12, and a negative length gives an empty string.
    start = std::clamp(start, 0, size);
    const int end = start + std::clamp(length, 0, size - start);
    // Scintilla writes a terminating zero after the range, so one byte more is reserved and then
    // dropped.
    std::string bytes(static_cast<size_t>(end - start) + 1, '\0');
    control_.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, static_cast<long>(start), static_cast<long>(end),
                           bytes.data());
    bytes.pop_back();
    return bytes;
}

std::string_view ScintillaTextStore::ContiguousBytes() {
    // The view points into Scintilla's own buffer and must not be kept across a change of the
    // text.
    const auto* bytes = reinterpret_cast<const char*>(control_.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return bytes ? std::string_view(bytes, static_cast<size_t>(Length())) : std::string_view();
}

int ScintillaTextStore::LineCount() {
    return static_cast<int>(control_.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
}

int ScintillaTextStore::LineOfPosition(int position) {
    return static_cast<int>(
        control_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

int ScintillaTextStore::LineStart(int line) {
    return static_cast<int>(
        control_.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

// The lexer keeps the state a line ends in as its line state, so a line
// starts in the state of the line above, once that line is styled.
int ScintillaTextStore::StartState(int line) {
    if (line <= 0) return 0;
    const long start = LineStart(line);
    const long styled = control_.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
    // Styles only the gap up to the line's start, which sets the state of the line above.
    if (styled < start)
        control_.SendScintilla(QsciScintillaBase::SCI_COLOURISE, static_cast<unsigned long>(styled), start);
    // If styling still has not reached the line, the stored state cannot be relied on, and -1 says
    // so.
    if (control_.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < start) return -1;
    return static_cast<int>(
        control_.SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1)));
}

void ScintillaTextStore::Replace(int start, int length, const std::string& bytes) {
    control_.ReplaceBytes(start, length, bytes);
    // Leaves an empty selection behind the new bytes: 3 bytes put in at 10 place the caret at 13.
    control_.SetSelection(start + static_cast<int>(bytes.size()), 0);
}

void ScintillaTextStore::BeginUndoGroup() { control_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION); }

void ScintillaTextStore::EndUndoGroup() { control_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION); }

bool ScintillaTextStore::CanUndo() const { return control_.SendScintilla(QsciScintillaBase::SCI_CANUNDO) != 0; }

void ScintillaTextStore::Undo() { control_.SendScintilla(QsciScintillaBase::SCI_UNDO); }

bool ScintillaTextStore::CanRedo() const { return control_.SendScintilla(QsciScintillaBase::SCI_CANREDO) != 0; }

void ScintillaTextStore::Redo() { control_.SendScintilla(QsciScintillaBase::SCI_REDO); }

bool ScintillaTextStore::Modified() const { return control_.SendScintilla(QsciScintillaBase::SCI_GETMODIFY) != 0; }

void ScintillaTextStore::SetSavePoint() { control_.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT); }

void ScintillaTextStore::ShowLook(const MemoLook& look) {
    // Stored first, because FocusChanged reads it to apply the setting for the present focus.
    hideSelection_ = look.hideSelection;
    FocusChanged(control_.hasFocus());
    control_.setWrapMode(look.wordWrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // A look without a font leaves the fonts of the styles as they are.
    if (!look.hasFont) return;
    const QByteArray name = QString::fromStdString(look.font.name).toUtf8();
    for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
        const auto which = static_cast<unsigned long>(style);
        control_.SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, which, name.constData());
        control_.SendScintilla(QsciScintillaBase::SCI_STYLESETSIZE, which, static_cast<long>(look.font.size));
        control_.SendScintilla(QsciScintillaBase::SCI_STYLESETCHARACTERSET, which, static_cast<long>(look.font.charset));
    }
}

void ScintillaTextStore::FocusChanged(bool focused) {
    // The selection is hidden only when the look asks for it and the focus is elsewhere.
    control_.SendScintilla(QsciScintillaBase::SCI_HIDESELECTION, static_cast<unsigned long>(hideSelection_ && !focused));
}

}  // namespace vessaro
