#pragma once
// The text editor's window (frmTextEditor): the Qt memo filling it, the
// actions Close (Ctrl+F4), Find... (Ctrl+F), Replace... (Ctrl+R) and
// Properties... with the data module's command images, and the memo's popup
// menu Close, Find..., Replace..., Properties.... Its logic is the view's
// (TqsTextEditor).

#include <QtWidgets/QWidget>

#include "editors/qt/qt_syntax_memo.h"
#include "editors/text/text_editor.h"

class QAction;
class QMenu;

namespace vessaro {

class TfrmTextEditor : public QWidget {
public:
    explicit TfrmTextEditor(TqsTextEditor& view, QWidget* parent = nullptr);

    TQtSyntaxMemo* SyntaxMemo1() const { return memo_; }
    QMenu* Popup() const { return popup_; }
    QAction* CloseAction() const { return close_; }
    QAction* FindAction() const { return find_; }
    QAction* ReplaceAction() const { return replace_; }
    QAction* PropertiesAction() const { return properties_; }

private:
    QAction* MakeAction(const char* name, const char* caption, int image, const QKeySequence& key);

    TqsTextEditor& view_;
    TQtSyntaxMemo* memo_;
    QMenu* popup_;
    QAction* close_;
    QAction* find_;
    QAction* replace_;
    QAction* properties_;
};

// Makes the text editors' windows: installed by InstallEditorsWindows.
std::unique_ptr<TextEditorForm> MakeTextEditorWindow(TqsTextEditor& view);

}  // namespace vessaro
