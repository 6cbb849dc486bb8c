// The search window over its model.

#include "browser/qt/search_window.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "browser/qt/list_widget.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/qt/guard.h"

namespace vessaro {

namespace {

// Indexed by the numeric value of TSearchKind, side by side with kSearchPageCaptions, so the order
// here must follow the enum. Entry i becomes the object name of the list on page i.
const char* const kListNames[kSearchKindCount] = {"lstRoutines",   "lstInterfaces", "lstTypes", "lstClasses",
                                                  "lstProperties", "lstMethods",    "lstEvents"};

}  // namespace

// Builds all the widgets before connecting the signals of the edits, the tabs and the spin box.
// Signals sent during set-up, such as the tab change when the first page is added, therefore never
// reach the model.
TBrowserSearchWindow::TBrowserSearchWindow(TBrowserSearchModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint), model_(model) {
    setObjectName(QStringLiteral("frmQ4RB_Search"));
    setWindowTitle(QString::fromLatin1(kSearchWindowCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Search for")), 0, 0);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("txtSearchFor"));
    top->addWidget(search_, 0, 1, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("ShowLimit")), 1, 0);
    limit_ = new QLineEdit;
    limit_->setObjectName(QStringLiteral("txtShowLimit"));
    limit_->setToolTip(QStringLiteral("How \"few\" items in the search result before listing/showing them"));
    limit_->setFixedWidth(56);
    top->addWidget(limit_, 1, 1);
    // At this width the spin box serves as the arrows beside limit_, which holds the typed number.
    // Both end in ShowLimitTextChanged; one step up from 100 sends "110", and the range stops the
    // arrows at its ends.
    upDown_ = new QSpinBox;
    upDown_->setObjectName(QStringLiteral("udShowLimit"));
    upDown_->setRange(kMinShowLimit, kMaxShowLimit);
    upDown_->setSingleStep(10);
    upDown_->setFixedWidth(22);
    top->addWidget(upDown_, 1, 2);
    top->setColumnStretch(5, 1);
    layout->addLayout(top);
    // One count per kind, each under the name of its page.
    auto* countRow = new QGridLayout;
    for (int i = 0; i < kSearchKindCount; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(kSearchPageCaptions[i]));
        caption->setObjectName(QStringLiteral("lblCountCaption%1").arg(i));
        caption->setAlignment(Qt::AlignCenter);
        countRow->addWidget(caption, 0, i);
        counts_[i] = new QLabel;
        counts_[i]->setObjectName(QStringLiteral("lblCount%1").arg(i));
        counts_[i]->setAlignment(Qt::AlignCenter);
        counts_[i]->setToolTip(QString::fromLatin1(kSearchPageCaptions[i]));
        countRow->addWidget(counts_[i], 1, i);
        countRow->setColumnStretch(i, 1);
    }
    layout->addLayout(countRow);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pageControl1"));
    for (int i = 0; i < kSearchKindCount; ++i) {
        const auto kind = static_cast<TSearchKind>(i);
        auto* list = new TBrowserListWidget(model_.Results(kind));
        list->setObjectName(QString::fromLatin1(kListNames[i]));
        // The kind is captured by value because the handler runs long after the loop has ended.
        list->onDoubleClick = [this, kind](TBrowserListWidget&) { Run([this, kind] { model_.ResultDoubleClick(kind); }); };
        list->onKey = [this, kind](TBrowserListWidget&, int key) {
            Run([this, kind, key] { model_.ResultKeyDown(kind, key); });
        };
        lists_[i] = list;
        pages_->addTab(list, QString::fromLatin1(kSearchPageCaptions[i]));
    }
    layout->addWidget(pages_, 1);
    // The default size shows every tab whole in the window's font.
    pages_->setUsesScrollButtons(false);
    // With scroll buttons off, the size hint has room for the whole tab bar. Each dimension takes
    // the larger value: a hint of 400 by 300 gives 400 by 330.
    resize(sizeHint().expandedTo(QSize(344, 330)));
    // Back on, so that the user can still make the window narrower than its tabs.
    pages_->setUsesScrollButtons(true);

    // Escape closes the window, as it does a dialog.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // This context lets Escape work while the focus is in a child, such as the search field or a
    // list.
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);

    // textChanged also fires for the setText in Refresh, hence the flag test. The wait cursor
    // covers the search but not the redraw that follows it.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (refreshing_) return;
        Run([this, text] {
            const WaitCursorScope wait;
            model_.SearchTextChanged(text.toStdString());
        });
    });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (refreshing_) return;
        Run([this, page] { model_.PageChanged(page); });
    });
    // textEdited fires only for the user's typing, not for setText, so no flag test is needed
    // here.
    connect(limit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Run([this, text] { model_.ShowLimitTextChanged(text.toStdString()); }); });
    connect(upDown_, &QSpinBox::valueChanged, this, [this](int value) {
        if (refreshing_) return;
        Run([this, value] { model_.ShowLimitTextChanged(std::to_string(value)); });
    });
    Refresh();
}

// Handlers change only the model; the widgets follow in the Refresh afterwards, which has a guard
// of its own, apart from the command's.
template <class Command>
void TBrowserSearchWindow::Run(Command&& command) {
    Guarded(std::forward<Command>(command));
    Guarded([this] { Refresh(); });
}

// Copies the model's state into the widgets. While refreshing_ is set, the signals these setters
// raise are ignored; otherwise they would go back to the model through Run and start another
// Refresh.
void TBrowserSearchWindow::Refresh() {
    refreshing_ = true;
    // A limit being typed is left alone, so a half-entered number is not replaced under the
    // cursor.
    if (!limit_->hasFocus()) limit_->setText(QString::fromStdString(model_.ShowLimitText()));
    upDown_->setValue(model_.ShowLimit());
    // setText moves the cursor to the end, so writing back equal text would disturb typing in the
    // middle of a word.
    if (search_->text().toStdString() != model_.SearchText())
        search_->setText(QString::fromStdString(model_.SearchText()));
    pages_->setCurrentIndex(model_.ActivePage());
    for (int i = 0; i < kSearchKindCount; ++i) {
        counts_[i]->setText(QString::fromStdString(model_.CountLabel(static_cast<TSearchKind>(i))));
        lists_[i]->setUpdatesEnabled(false);
        lists_[i]->Refresh();
        lists_[i]->setUpdatesEnabled(true);
    }
    refreshing_ = false;
}

}  // namespace vessaro
