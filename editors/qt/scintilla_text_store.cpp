// The memo's store over Scintilla's byte interface.

#include "editors/qt/scintilla_text_store.h"

#include <QFont>

namespace vessaro {

ScintillaTextStore::ScintillaTextStore(TTextControl& control) : control_(control) {
    QObject::connect(&control_, &QsciScintilla::textChanged, &control_, [this] {
        if (listener_) listener_();
    });
}

int ScintillaTextStore::Length() const { return static_cast<int>(control_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)); }

void ScintillaTextStore::Replace(int start, int length, const std::string& bytes) {
    control_.ReplaceBytes(start, length, bytes);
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
    hideSelection_ = look.hideSelection;
    FocusChanged(control_.hasFocus());
    control_.setWrapMode(look.wordWrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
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
    control_.SendScintilla(QsciScintillaBase::SCI_HIDESELECTION, static_cast<unsigned long>(hideSelection_ && !focused));
}

}  // namespace vessaro
