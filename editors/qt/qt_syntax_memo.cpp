// The Qt memo's keys and focus.

#include "editors/qt/qt_syntax_memo.h"

#include "editors/qt/script_lexer.h"
#include "editors/schemas/script_addins.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "foundation/qt/guard.h"

namespace vessaro {

// Puts a TqsSyntaxMemo on the text control through store_ and shares Qt's events between them. A
// key that has a command goes to the memo, other keys to the text control. SetColouring gives one
// parser to both the memo and a new lexer, and a palette change hands that lexer new base colours.
TQtSyntaxMemo::TQtSyntaxMemo(QWidget* parent)
    : TQtSyntaxMemo(parent, [](MemoTextStore& store) { return std::make_unique<TqsSyntaxMemo>(store); }) {}

TQtSyntaxMemo::TQtSyntaxMemo(QWidget* parent, const MemoMaker& makeMemo)
    : TTextControl(parent), store_(*this), memo_(makeMemo(store_)) {}

// The base class outlives lexer_, so it has to let go of the lexer before the members are
// destroyed.
TQtSyntaxMemo::~TQtSyntaxMemo() { setLexer(nullptr); }

void TQtSyntaxMemo::SetColouring(IntfPtr<TqsScriptParser> parser) {
    setLexer(nullptr);
    lexer_.reset();
    parser_ = parser;
    memo_->SetParser(IntfPtr<IqsSyntaxMemoParser>(parser));
    if (!parser) return;
    lexer_ = std::make_unique<TScriptLexer>(parser);
    lexer_->SetBaseColours(palette().color(QPalette::Base), palette().color(QPalette::Text));
    setLexer(lexer_.get());
    // The lexer keeps the parser's line states in the control.
    memo_->SetLineStates(&store_);
    recolor();
}

bool TQtSyntaxMemo::EditParserOptions() {
    // A parser set by SetColouring comes with a lexer, so testing parser_ covers lexer_ below.
    if (!parser_ || !ShowParserOptionsDialog(*parser_)) return false;
    lexer_->ApplyLooks();
    recolor();
    return true;
}

void TQtSyntaxMemo::keyPressEvent(QKeyEvent* event) {
    const std::string key = QKeySequence(event->keyCombination()).toString(QKeySequence::PortableText).toStdString();
    if (TqsSyntaxMemo::CommandOfKey(key) != 0) {
        event->accept();
        Guarded([&] { memo_->KeyPressed(key); });
        return;
    }
    TTextControl::keyPressEvent(event);
}

void TQtSyntaxMemo::changeEvent(QEvent* event) {
    TTextControl::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || !lexer_) return;
    lexer_->SetBaseColours(palette().color(QPalette::Base), palette().color(QPalette::Text));
    recolor();
}

void TQtSyntaxMemo::focusInEvent(QFocusEvent* event) {
    store_.FocusChanged(true);
    TTextControl::focusInEvent(event);
}

void TQtSyntaxMemo::focusOutEvent(QFocusEvent* event) {
    store_.FocusChanged(false);
    TTextControl::focusOutEvent(event);
}

}  // namespace vessaro
