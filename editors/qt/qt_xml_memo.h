#pragma once
// The Qt XML memo: the Qt memo with an XML memo on it. Ctrl+I runs Inspect
// Element, Ctrl+Space Element Picklist, F1 the element's help topic, Enter
// keeps the line's indent; the memo learns from it where a text position is
// on the screen and takes the focus back through it.

#include "editors/qt/qt_syntax_memo.h"
#include "editors/xml/xml_syntax_memo.h"

namespace vessaro {

class TQtXMLSyntaxMemo : public TQtSyntaxMemo {
public:
    explicit TQtXMLSyntaxMemo(QWidget* parent = nullptr);

    TqsXMLSyntaxMemo& XMLMemo() { return static_cast<TqsXMLSyntaxMemo&>(Memo()); }
    // The live-spelling marks shown now (the memo's misspelled ranges, painted
    // as a red wavy underline once the event loop runs).
    std::vector<MisspelledRange> SpellingMarks() const;

protected:
    // F1 is claimed before the window's shortcuts (the main window's Help
    // Topics) see it: it is the element's help here.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TPoint ScreenPointOf(int position, int& lineHeight);
    // Enter: the text's own line end, and the new line starts at the indent
    // of the line it was pressed in.
    void NewLineAtIndent();
    // Paints the memo's misspelled ranges after the change that made them.
    void SpellingMarksChanged();

    bool marksPending_ = false;
};

}  // namespace vessaro
