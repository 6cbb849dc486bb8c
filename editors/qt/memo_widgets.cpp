// Finding the Qt memo of a memo among the application's widgets.

#include "editors/qt/memo_widgets.h"

#include <QtWidgets/QApplication>

#include "editors/qt/qt_syntax_memo.h"

namespace vessaro {

QWidget* WidgetOfMemo(TqsSyntaxMemo& memo) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* qtMemo = dynamic_cast<TQtSyntaxMemo*>(widget);
        if (qtMemo && &qtMemo->Memo() == &memo) return qtMemo;
    }
    return nullptr;
}

}  // namespace vessaro
