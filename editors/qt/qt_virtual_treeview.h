#pragma once
// The virtual tree view on the screen: a scroll area that hands its paint,
// mouse, wheel, key and scroll-bar events to the tree's core
// (editors/treeview) and draws through the QPainter canvas. The scroll
// bars' actions become the core's scroll codes; the core sets the bars. The
// tree paints with the widget's palette.

#include <QAbstractScrollArea>
#include <QPoint>

#include "editors/treeview/virtual_treeview.h"

class QScrollBar;

namespace vessaro {

class TQtVirtualTreeview : public QAbstractScrollArea, public IqsTreeviewWindow {
public:
    explicit TQtVirtualTreeview(QWidget* parent = nullptr);
    ~TQtVirtualTreeview() override;

    TqsVirtualTreeview& Tree() { return tree_; }

    // The window of the core.
    int ClientWidth() override;
    int ClientHeight() override;
    void InvalidateWindow() override;
    void ApplyScrollbar(int bar, int min, int max, int page, int pos) override;
    int ScrollbarTrackPos(int bar) override;
    void FocusWindow() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

private:
    // The tree paints with the palette's colours.
    void TakePaletteColours();
    QScrollBar* Bar(int bar) const;
    void BarAction(int bar, int action);

    TqsVirtualTreeview tree_;
    bool applying_ = false;
    QPoint wheelRemainder_;  // wheel units short of a row, per axis
};

}  // namespace vessaro
