#pragma once
// A list of the browser's main window on the screen: the items of its model
// list in columns of equal width, filled top to bottom and then the next
// column; clicks, double clicks, Enter, Space and a right click reach the
// window through the model.

#include <QListWidget>
#include <functional>

namespace vessaro {

class TBrowserList;

class TBrowserListWidget final : public QListWidget {
public:
    // The list must outlive the widget.
    TBrowserListWidget(TBrowserList& list, QWidget* parent = nullptr);

    TBrowserList& List() const { return list_; }
    // Shows the model list's items, selection and columns again.
    void Refresh();
    // Lays the items out in the model list's number of columns.
    void ApplyColumns();

    // A click, a double click, a key and a right click; the window runs
    // them through the guard.
    std::function<void(TBrowserListWidget&)> onClick;
    std::function<void(TBrowserListWidget&)> onDoubleClick;
    std::function<void(TBrowserListWidget&, int key)> onKey;
    // A right click: the row under the mouse, -1 when none.
    std::function<void(TBrowserListWidget&, int row)> onRightClick;
    std::function<void(TBrowserListWidget&)> onResize;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TakeSelection();

    TBrowserList& list_;
    bool refreshing_ = false;
};

}  // namespace vessaro
