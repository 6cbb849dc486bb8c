#pragma once
// The message grid's window: the kind list (Errors, Warnings, Hints with
// their counts), the message list of the shown kind and its popup menu,
// drawn from the grid's form. Enter or a double click on a message goes to
// it through the grid.

#include <QTreeWidget>
#include <QWidget>

#include "framework/messages/message_grid.h"

namespace vessaro {

class TMessageGridWidget final : public QWidget {
public:
    // The grid must outlive the widget.
    explicit TMessageGridWidget(TqsExpressMessageGrid& grid, QWidget* parent = nullptr);

    // Draws the form's state again; call after the grid's list changed.
    void Redraw();

    QTreeWidget* KindList() const { return kinds_; }
    QTreeWidget* MessageList() const { return messages_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs an action on the form through the guard, then redraws.
    template <class Action>
    void OnForm(Action&& action);

    TqsExpressMessageGrid& grid_;
    QTreeWidget* kinds_;
    QTreeWidget* messages_;
    QList<QAction*> showActions_;
    bool redrawing_ = false;
};

}  // namespace vessaro
