// The base form of every node editor.

#include "mainwindow/qt/node_editor_form.h"

namespace vessaro {

TfrmQ4XInfoNodeEditorBase::TfrmQ4XInfoNodeEditorBase() {
    setObjectName(QStringLiteral("frmQ4XInfoNodeEditorBase"));
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    resize(688, 453);
}

TfrmQ4XInfoNodeEditorBase::~TfrmQ4XInfoNodeEditorBase() {
    // Out of the panel before the widget goes.
    hide();
    setParent(nullptr);
}

}  // namespace vessaro
