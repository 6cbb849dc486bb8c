// The cache window and its view.

#include "sourceanalysis/qt/cache_tables_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"

namespace vessaro {

namespace {

using TBrowser = TCacheTablesBrowser;

// A plain QLabel does not let its text be selected; this one does, so a directory or table name
// can be copied from the page.
QLabel* ValueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// Builds the widgets and their connections but reads no table: the labels and grids stay empty
// until Refresh or ShowPages fills them.
TCacheTablesWindow::TCacheTablesWindow(IqsDatasetProviderList& providers, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(providers) {
    setWindowTitle(QString::fromLatin1(TBrowser::kCaption));
    auto* layout = new QVBoxLayout(this);

    auto* toolbar = new QHBoxLayout;
    close_ = new QPushButton(QString::fromLatin1(TBrowser::kCloseButton), this);
    refresh_ = new QPushButton(QString::fromLatin1(TBrowser::kRefreshButton), this);
    toolbar->addWidget(close_);
    toolbar->addWidget(refresh_);
    toolbar->addStretch(1);
    layout->addLayout(toolbar);

    pages_ = new QTabWidget(this);
    // The page number indexes the widget arrays, which have four places, so the browser must not
    // give more than four pages. Tabs are added in the same order, so a tab's index is also its
    // page number.
    for (int i = 0; i < static_cast<int>(browser_.Pages().size()); ++i) {
        auto* page = new QWidget(pages_);
        auto* pageLayout = new QVBoxLayout(page);
        auto* form = new QFormLayout;
        directories_[i] = ValueLabel(page);
        tableNames_[i] = ValueLabel(page);
        descriptions_[i] = ValueLabel(page);
        form->addRow(QString::fromLatin1(TBrowser::kDirectoryLabel), directories_[i]);
        form->addRow(QString::fromLatin1(TBrowser::kTableNameLabel), tableNames_[i]);
        form->addRow(QStringLiteral("Description"), descriptions_[i]);
        pageLayout->addLayout(form);
        // The two buttons are made on this page alone, and the connects after the loop use them,
        // so the page must be among those the loop visits.
        if (i == TBrowser::kParsedDelphiUnits) {
            auto* buttons = new QHBoxLayout;
            refreshUnit_ = new QPushButton(QString::fromLatin1(TBrowser::kRefreshUnitButton), page);
            deleteAll_ = new QPushButton(QString::fromLatin1(TBrowser::kDeleteAllButton), page);
            buttons->addWidget(refreshUnit_);
            buttons->addWidget(deleteAll_);
            buttons->addStretch(1);
            pageLayout->addLayout(buttons);
        }
        grids_[i] = new QTableWidget(page);
        grids_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grids_[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        grids_[i]->verticalHeader()->setVisible(false);
        grids_[i]->horizontalHeader()->setStretchLastSection(true);
        pageLayout->addWidget(grids_[i], 1);
        pages_->addTab(page, QString::fromStdString(browser_.Pages()[static_cast<std::size_t>(i)].caption));
    }
    layout->addWidget(pages_, 1);
    resize(900, 460);

    // The view sets WA_DeleteOnClose on its window, so for that window closing also frees it.
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(refresh_, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(refreshUnit_, &QPushButton::clicked, this, [this] { Guarded([this] { browser_.RefreshUnit(); }); });
    // The pages are drawn again after the deletion, so the emptied grid shows without a press of
    // Refresh.
    connect(deleteAll_, &QPushButton::clicked, this, [this] {
        Guarded([this] { browser_.DeleteAllRecords(); });
        ShowPages();
    });
}

void TCacheTablesWindow::Refresh() {
    Guarded([this] { browser_.Refresh(); });
    ShowPages();
}

// Copies what the browser holds into the widgets and does not ask it to read the tables again;
// Refresh does that first.
void TCacheTablesWindow::ShowPages() {
    for (int i = 0; i < static_cast<int>(browser_.Pages().size()); ++i) {
        const TCacheTablesPage& page = browser_.Pages()[static_cast<std::size_t>(i)];
        directories_[i]->setText(QString::fromStdString(page.databaseDirectory));
        tableNames_[i]->setText(QString::fromStdString(page.tableName));
        descriptions_[i]->setText(QString::fromStdString(page.description));
        QTableWidget* grid = grids_[i];
        // clear deletes the items and headers but leaves the row and column counts, so both are
        // set anew. They come before the headers and cells because setItem places nothing outside
        // the current counts. The grid owns the items it is given.
        grid->clear();
        grid->setColumnCount(static_cast<int>(page.columns.size()));
        grid->setRowCount(static_cast<int>(page.rows.size()));
        QStringList headers;
        for (const std::string& column : page.columns) headers << QString::fromStdString(column);
        grid->setHorizontalHeaderLabels(headers);
        for (int r = 0; r < static_cast<int>(page.rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(page.columns.size()); ++c)
                grid->setItem(r, c, new QTableWidgetItem(QString::fromStdString(
                                        page.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
        // Widths are measured from the cells, so this follows the filling.
        grid->resizeColumnsToContents();
    }
}

// The pointer is a QPointer and turns null when the window is deleted, so the next call after a
// close makes a new one. While a window exists it keeps the provider list it was made with, and
// the list given here is not used.
void TQtCacheTablesView::Show(IqsDatasetProviderList& providers) {
    if (!window_) {
        window_ = new TCacheTablesWindow(providers);
        window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // show alone would leave a minimized window minimized.
    if (window_->isMinimized()) window_->showNormal();
    window_->show();
    window_->raise();
    window_->Refresh();
}

}  // namespace vessaro
