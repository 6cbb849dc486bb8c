#pragma once
// The base form of every node editor: a borderless widget filling the
// editor panel, whose life follows its count (not its parent): it leaves
// the panel when the last reference goes.

#include <QWidget>

#include "mainwindow/nodeeditors/node_editor_base.h"

namespace vessaro {

class TfrmQ4XInfoNodeEditorBase : public QWidget, public InfoNodeEditorBase {
public:
    TfrmQ4XInfoNodeEditorBase();
    ~TfrmQ4XInfoNodeEditorBase() override;
    void* GetForm() override { return static_cast<QWidget*>(this); }
};

}  // namespace vessaro
