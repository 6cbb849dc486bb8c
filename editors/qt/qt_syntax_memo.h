#pragma once
// The Qt memo: the framework's text control with the memo on it. Its text,
// selection and undo history stay in Scintilla (byte for byte, line ends as
// loaded; Enter adds the text's own line end); the memo gives it lines,
// undo groups, update mode, its look and the key table, whose keys go to
// the memo's controller instead of into the text.

#include "editors/memo/syntax_memo.h"
#include "editors/qt/scintilla_text_store.h"
#include "framework/qt/text_control.h"

namespace vessaro {

class TQtSyntaxMemo : public TTextControl {
public:
    explicit TQtSyntaxMemo(QWidget* parent = nullptr);

    TqsSyntaxMemo& Memo() { return memo_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ScintillaTextStore store_;
    TqsSyntaxMemo memo_;
};

}  // namespace vessaro
