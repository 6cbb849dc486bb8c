// The browser's lists on the screen.

#include "browser/qt/list_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "browser/list_controls.h"
#include "browser/list_box_routines.h"
#include "foundation/qt/guard.h"

namespace vessaro {

// The widget shows `list` without owning its data: Refresh copies items and selection from the
// model, and TakeSelection carries the user's choice back. The object name is the model list's
// name.
TBrowserListWidget::TBrowserListWidget(TBrowserList& list, QWidget* parent) : QListWidget(parent), list_(list) {
    setObjectName(QString::fromStdString(list.Name()));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setFlow(QListView::TopToBottom);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) { TakeSelection(); });
}

void TBrowserListWidget::TakeSelection() {
    // Refresh reads the model's item index after it has rebuilt the rows. Without this return, the
    // row changes signalled by clear() and addItems would overwrite that index first, and the
    // selection would be lost.
    if (refreshing_) return;
    list_.SetItemIndex(currentRow());
}

void TBrowserListWidget::Refresh() {
    refreshing_ = true;
    QStringList texts;
    for (const std::string& item : list_.Items()) texts << QString::fromStdString(item);
    // Rows are rebuilt when the count or a text differs. An unchanged list keeps its items, and
    // with them its scroll position.
    bool same = count() == texts.size();
    for (int i = 0; same && i < count(); ++i) same = item(i)->text() == texts[i];
    if (!same) {
        clear();
        addItems(texts);
    }
    const int index = list_.ItemIndex();
    // An index outside the rows becomes -1, which means no current row: with 3 rows, index 3
    // selects nothing.
    setCurrentRow(index >= 0 && index < count() ? index : -1);
    if (index < 0) clearSelection();
    refreshing_ = false;
    ApplyColumns();
}

void TBrowserListWidget::ApplyColumns() {
    // The sizes go into the model list before Columns is read, as the model works with them too. A
    // viewport 600 wide with 3 columns gives cells 200 wide; the lower bound of 1 keeps a cell
    // from vanishing in a very narrow viewport.
    const int rowHeight = std::max(1, fontMetrics().height() + 2);
    list_.ItemHeight = rowHeight;
    list_.Width = viewport()->width();
    list_.Height = viewport()->height();
    if (list_.Columns > 1) {
        setWrapping(true);
        setGridSize(QSize(std::max(1, list_.Width / list_.Columns), rowHeight));
    } else {
        setWrapping(false);
        // An invalid size switches the grid off, so the rows return to their own width after a
        // layout in columns.
        setGridSize(QSize());
    }
}

void TBrowserListWidget::mousePressEvent(QMouseEvent* event) {
    // The press is not passed to QListWidget, so a right click moves no selection by itself; the
    // handler gets the row and decides.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (onRightClick) onRightClick(*this, index.isValid() ? index.row() : -1);
        event->accept();
        return;
    }
    // The base class goes first: it moves the current row, and through TakeSelection the model's
    // index, so onClick finds the new item already selected.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() && onClick)
        onClick(*this);
}

void TBrowserListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() && onDoubleClick)
        onDoubleClick(*this);
}

void TBrowserListWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && onKey) {
        onKey(*this, key == Qt::Key_Space ? kSpaceKey : kEnterKey);
        event->accept();
        return;
    }
    // The row is compared with the one before the key, so Down on the last row, which moves
    // nothing, is not reported as a click.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Moving the selection with the keys is a click on the new item.
    if (currentRow() != before && currentRow() >= 0 && onClick) onClick(*this);
}

void TBrowserListWidget::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    if (onResize) onResize(*this);
}

}  // namespace vessaro
