#pragma once
// The Qt memo: the framework's text control with the memo on it. Its text,
// selection and undo history stay in Scintilla (byte for byte, line ends as
// loaded; Enter adds the text's own line end); the memo gives it lines,
// undo groups, update mode, its look and the key table, whose keys go to
// the memo's controller instead of into the text.

#include <functional>
#include <memory>

#include "editors/memo/syntax_memo.h"
#include "editors/schemas/script_parser.h"
#include "editors/qt/scintilla_text_store.h"
#include "framework/qt/text_control.h"

namespace vessaro {

class TQtSyntaxMemo : public TTextControl {
public:
    explicit TQtSyntaxMemo(QWidget* parent = nullptr);
    ~TQtSyntaxMemo() override;

    TqsSyntaxMemo& Memo() { return *memo_; }

    // Colours the memo with the script: the memo's parser slot and the
    // display's lexer; nil takes the colouring away (plain text).
    void SetColouring(IntfPtr<TqsScriptParser> parser);
    class TScriptLexer* Lexer() { return lexer_.get(); }
    // The parser's options dialog; on confirming, the memo repaints with
    // the new looks. True when confirmed.
    bool EditParserOptions();

protected:
    // A memo of a kind of its own (the XML memo) over the control's store.
    using MemoMaker = std::function<std::unique_ptr<TqsSyntaxMemo>(MemoTextStore& store)>;
    TQtSyntaxMemo(QWidget* parent, const MemoMaker& makeMemo);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The colouring paints over the palette's base.
    void changeEvent(QEvent* event) override;

private:
    ScintillaTextStore store_;
    std::unique_ptr<TqsSyntaxMemo> memo_;
    IntfPtr<TqsScriptParser> parser_;
    std::unique_ptr<class TScriptLexer> lexer_;
};

}  // namespace vessaro
