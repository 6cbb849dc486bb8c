// The Qt XML memo's keys and screen points.

#include "editors/qt/qt_xml_memo.h"

#include <QKeyEvent>

#include "editors/qt/spelling_marks.h"
#include "editors/xml/xml_memo_controller.h"
#include "foundation/qt/guard.h"

namespace vessaro {

// Joins the XML memo to its Qt widget. The constructor gives the memo two callbacks, one for the
// screen point of a text position and one to take the focus, and listens for changes in its
// misspelled ranges. Those changes come back as marks painted later from the event loop. Key
// presses go the other way: they become memo commands, context help or an indented line break, and
// the rest go to the base memo.
TQtXMLSyntaxMemo::TQtXMLSyntaxMemo(QWidget* parent)
    : TQtSyntaxMemo(parent, [](MemoTextStore& store) { return std::make_unique<TqsXMLSyntaxMemo>(store); }) {
    XMLMemo().SetWindow({[this](int position, int& lineHeight) { return ScreenPointOf(position, lineHeight); },
                         [this] { setFocus(Qt::OtherFocusReason); }});
    SetUpSpellingIndicator(*this);
    XMLMemo().SetOnMisspelledRangesChanged([this] { SpellingMarksChanged(); });
}

void TQtXMLSyntaxMemo::SpellingMarksChanged() {
    // The ranges change inside Scintilla's change notice, where the control
    // must not be changed: paint once the event loop runs.
    if (marksPending_) return;
    // Further changes before the queued call runs find the flag set and return, so a burst of them
    // costs one paint.
    marksPending_ = true;
    // With this as the context object, Qt drops the queued call if the widget is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before painting, so a change reported from here on queues a new paint. The
            // ranges are read now, not when the call was queued, so the latest ones are shown.
            marksPending_ = false;
            ShowSpellingMarks(*this, XMLMemo().MisspelledRanges());
        },
        Qt::QueuedConnection);
}

std::vector<MisspelledRange> TQtXMLSyntaxMemo::SpellingMarks() const { return SpellingMarksOf(*this); }

TPoint TQtXMLSyntaxMemo::ScreenPointOf(int position, int& lineHeight) {
    const long x = SendScintilla(SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(position));
    const long y = SendScintilla(SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(position));
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    lineHeight = static_cast<int>(SendScintilla(SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    // The point lies at the foot of the line: with y 40 and a line height of 16 it is 56 down the
    // viewport.
    const QPoint global = viewport()->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y) + lineHeight));
    return {global.x(), global.y()};
}

bool TQtXMLSyntaxMemo::event(QEvent* event) {
    // Accepting the override makes Qt send F1 on as an ordinary key press, which keyPressEvent
    // then handles.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return TQtSyntaxMemo::event(event);
}

void TQtXMLSyntaxMemo::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool control = event->modifiers() == Qt::ControlModifier;
    int command = 0;
    if (control && key == Qt::Key_I) command = kMemoCommandInspectElement;
    if (control && key == Qt::Key_Space) command = kMemoCommandElementPickList;
    if (command != 0) {
        event->accept();
        Guarded([&] { XMLMemo().HandleCommand(command); });
        return;
    }
    if (key == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Guarded([&] {
            const IntfPtr<IqsSyntaxMemoController> controller = XMLMemo().Controller();
            // With no controller, or one without context help, F1 does nothing here but is still
            // consumed.
            if (auto help = controller ? Supports<IqsSyntaxMemoContextHelp>(controller.get()) : nullptr)
                help->ShowContextHelp(XMLMemo());
        });
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Guarded([&] { NewLineAtIndent(); });
        return;
    }
    TQtSyntaxMemo::keyPressEvent(event);
}

void TQtXMLSyntaxMemo::NewLineAtIndent() {
    TqsXMLSyntaxMemo& memo = XMLMemo();
    const int start = memo.SelStart();
    const int line = memo.LineOfPosition(start);
    // Only the text left of the caret counts, so the new line is never indented past the caret. In
    // a line of four blanks and a tag, a caret after the tag gives four blanks, a caret at column
    // 2 gives two.
    const std::string before = memo.GetText().substr(static_cast<std::size_t>(memo.LineStart(line)),
                                                     static_cast<std::size_t>(start - memo.LineStart(line)));
    const std::string indent = before.substr(0, before.find_first_not_of(" \t"));
    // The selection's length is passed too, so selected text is replaced by the break.
    memo.ReplaceRange(start, memo.SelLength(), memo.LineBreak() + indent);
    ensureCursorVisible();
}

}  // namespace vessaro
