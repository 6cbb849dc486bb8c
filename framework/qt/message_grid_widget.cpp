// Drawing the message grid's form and passing the user's clicks and keys
// back to it.

#include "framework/qt/message_grid_widget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>

#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "framework/qt/message_images.h"

namespace vessaro {

namespace {

// Draws the state of the grid's MessageGridForm as two lists side by side and keeps no message
// data itself. Choosing a kind or a popup entry goes to the form through OnForm, which then
// redraws everything. Moving the focus or opening a message goes to the form without a redraw.
// Redraw moves current items itself and so sets off the same signals as the user; redrawing_ tells
// the two apart. Rows and form entries are matched by position.
QTreeWidget* MakeList(int columns, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(columns);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setUniformRowHeights(true);
    return list;
}

}  // namespace

template <class Action>
void TMessageGridWidget::OnForm(Action&& action) {
    // Redraw sets the kind list's current item, which leads back here. Without this test the form
    // would be told its own state again and Redraw would start inside itself.
    if (redrawing_) return;
    Guarded([&] { action(grid_.Form()); });
    Redraw();
}

TMessageGridWidget::TMessageGridWidget(TqsExpressMessageGrid& grid, QWidget* parent)
    : QWidget(parent), grid_(grid), kinds_(MakeList(2, this)), messages_(MakeList(2, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(kinds_);
    layout->addWidget(messages_, 1);
    kinds_->setMaximumWidth(150);
    kinds_->header()->setStretchLastSection(false);
    kinds_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    kinds_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The rows are added in node order, and Redraw and FocusTypeNode use the row's index as the
    // node number. This holds as long as the node constants run upward from 0.
    for (int node = kTypeNodeErrors; node <= kTypeNodeHints; ++node) {
        auto* item = new QTreeWidgetItem(kinds_, QStringList{QString::fromLatin1(MessageGridForm::TypeNodeCaption(node))});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    messages_->setHeaderLabels({QStringLiteral("Description"), QStringLiteral("Sourcename")});
    messages_->installEventFilter(this);

    connect(kinds_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) OnForm([&](MessageGridForm& form) { form.FocusTypeNode(kinds_->indexOfTopLevelItem(item)); });
    });
    connect(messages_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Clearing the list in Redraw can report a null current item. Passed on, it would set the
        // form's focused row to -1 before Redraw has read it to restore it.
        if (redrawing_) return;
        // There is no redraw here: the list already shows its new current row, and a redraw would
        // delete the items during their own signal.
        Guarded([&] { grid_.Form().FocusRow(item ? messages_->indexOfTopLevelItem(item) : -1); });
    });
    connect(messages_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        Guarded([&] {
            // DoubleClick takes no row, so the clicked one must be focused first.
            grid_.Form().FocusRow(messages_->indexOfTopLevelItem(item));
            grid_.Form().DoubleClick();
        });
    });

    // The popup of the message list.
    messages_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* clear = new QAction(MessageImage(7), QStringLiteral("Clear Messages"), this);
    connect(clear, &QAction::triggered, this, [this] { OnForm([](MessageGridForm& form) { form.ClearMessagesAction(); }); });
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    messages_->addActions({clear, separator});
    const std::pair<const char*, std::uint8_t> shows[] = {
        {"Show Errors", kMessageError}, {"Show Warnings", kMessageWarning}, {"Show Hints", kMessageHint}};
    // The pictures go by position with the entries above: errors 3, warnings 1, hints 0.
    const int images[] = {3, 1, 0};
    for (int i = 0; i < 3; ++i) {
        // Copied for the lambda, which runs long after this loop has ended.
        const std::uint8_t kind = shows[i].second;
        auto* action = new QAction(MessageImage(images[i]), QString::fromLatin1(shows[i].first), this);
        connect(action, &QAction::triggered, this, [this, kind] { OnForm([kind](MessageGridForm& form) { form.ChooseKind(kind); }); });
        messages_->addAction(action);
        // The order errors, warnings, hints must stay the same as in Redraw's array of kinds,
        // which enables these actions by index.
        showActions_.append(action);
    }
    // The first drawing comes last because it needs the kind rows and the show actions to exist.
    Redraw();
}

void TMessageGridWidget::Redraw() {
    MessageGridForm& form = grid_.Form();
    redrawing_ = true;
    for (int node = kTypeNodeErrors; node <= kTypeNodeHints; ++node) {
        QTreeWidgetItem* item = kinds_->topLevelItem(node);
        item->setText(1, QString::number(form.TypeNodeCount(node)));
        item->setIcon(0, MessageImage(form.TypeNodeImage(node)));
    }
    kinds_->setCurrentItem(kinds_->topLevelItem(form.FocusedTypeNode()));
    const std::uint8_t kinds[] = {kMessageError, kMessageWarning, kMessageHint};
    for (int i = 0; i < 3; ++i) showActions_[i]->setEnabled(form.IsShowKindEnabled(kinds[i]));
    messages_->clear();
    // One picture serves all rows, since the list shows a single kind at a time.
    const QIcon image = MessageImage(form.RowImage());
    for (const MessageGridRow& row : form.Rows()) {
        auto* item = new QTreeWidgetItem(messages_, QStringList{Q(row.description), Q(row.sourceName)});
        item->setIcon(0, image);
    }
    // The form's row can be -1 or past the end of the rows just drawn; then no row is made
    // current.
    if (form.FocusedRow() >= 0 && form.FocusedRow() < messages_->topLevelItemCount())
        messages_->setCurrentItem(messages_->topLevelItem(form.FocusedRow()));
    messages_->resizeColumnToContents(0);
    messages_->resizeColumnToContents(1);
    redrawing_ = false;
}

bool TMessageGridWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == messages_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return and the keypad's Enter both reach the form as 13. Returning true ends the key
            // here, so the list does not act on it as well.
            Guarded([&] { grid_.Form().KeyDown(13); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vessaro
