#pragma once
// The element pick list's window: a frameless 360x215 popup with the
// columns "Element" (105) and "Description" (179), placed under the caret
// line (above it when it would not fit). Typed letters, digits and "*"
// narrow it; Backspace, Enter and Escape go to the pick list's logic, which
// the window shows. One window serves every XML memo.

#include <QWidget>

#include "editors/xml/element_picker.h"

class QTreeWidget;

namespace vessaro {

class TfrmElementPicker_DXGrid : public QWidget, public PickListView {
public:
    explicit TfrmElementPicker_DXGrid(TqsElementPickListPresenter& presenter);
    ~TfrmElementPicker_DXGrid() override;

    void Refresh() override;
    void ShowAt(TPoint screenPoint, int lineHeight) override;
    void HideWindow() override;

    QTreeWidget* Grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TqsElementPickListPresenter& presenter_;
    QTreeWidget* grid_;
    bool hiding_ = false;
};

// The picker whose presenter the window shows.
IntfPtr<TqsElementPicker> QtElementPicker();
// A picker that makes the window on first use and shows the list in it; the
// shared controller of the XML memos uses one once the windows are installed.
IntfPtr<IqsXMLElementPicker> ElementPickerWithWindow();
TfrmElementPicker_DXGrid& ElementPickerWindow();
// Frees the window (when the program quits, and in tests).
void ReleaseElementPickerWindow();

}  // namespace vessaro
