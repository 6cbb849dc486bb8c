#pragma once
// The element inspector's form: a property table (attribute, value; a drop
// list for an enumerated attribute) beside a read-only pane with the focused
// attribute's description. Docked into a parent or floating (caption
// "Element Inspector", 479x200); its popup menu has "Stay On Top". Return
// and Escape in the table, and leaving the form, go to the inspector's
// logic; F1 opens the element's help topic.

#include <QWidget>

#include "editors/xml/element_inspector.h"

class QAction;
class QPlainTextEdit;
class QTableWidget;

namespace vessaro {

class TfrmElementInspector : public QWidget, public ElementInspectorView {
public:
    // Without a parent the form floats.
    TfrmElementInspector(IntfPtr<TqsElementInspector> inspector, QWidget* parent);
    ~TfrmElementInspector() override;

    void Refresh() override;
    void ShowAndFocus() override;
    void SetStayOnTop(bool stayOnTop) override;
    void SendToBack() override { lower(); }

    QTableWidget* Table() const { return table_; }
    QPlainTextEdit* DocumentationPane() const { return documentation_; }
    QAction* StayOnTopAction() const { return stayOnTop_; }
    TqsElementInspector& Inspector() { return *inspector_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusChanged(QWidget* old, QWidget* now);

    IntfPtr<TqsElementInspector> inspector_;
    QTableWidget* table_;
    QPlainTextEdit* documentation_;
    QAction* stayOnTop_;
    bool filling_ = false;
};

// Installs the factory of the element inspectors' provider: an inspector
// with its form, docked into the parent widget when one is given.
void InstallElementInspectorForms();

}  // namespace vessaro
