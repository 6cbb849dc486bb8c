#pragma once
// The Qt memo that shows a memo, for windows that open over it.

#include "editors/memo/syntax_memo.h"

class QWidget;

namespace vessaro {

// The TQtSyntaxMemo whose memo it is; nullptr for a memo without a window.
QWidget* WidgetOfMemo(TqsSyntaxMemo& memo);

}  // namespace vessaro
