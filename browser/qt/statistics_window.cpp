// The statistics window.

#include "browser/qt/statistics_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vessaro {

namespace {

// A group of caption rows with right-aligned values.
QGroupBox* Rows(const char* title, const char* const* captions, int count, QLabel** values) {
    // The grid layout belongs to the group, so every label added to it becomes the group's child
    // and is freed with it; the caller's values array only borrows the pointers.
    auto* group = new QGroupBox(QString::fromLatin1(title));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(1);
    for (int i = 0; i < count; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i])), i, 0);
        values[i] = new QLabel;
        values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A floor of 48 pixels keeps the value column from collapsing while its labels are still
        // empty.
        values[i]->setMinimumWidth(48);
        grid->addWidget(values[i], i, 1);
    }
    // The caption column takes the spare width, which keeps the values at the right edge.
    grid->setColumnStretch(0, 1);
    return group;
}

}  // namespace

TBrowserStatisticsWindow::TBrowserStatisticsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(QString::fromLatin1(kStatisticsCaption));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    libraryName_ = new QLabel;
    libraryName_->setObjectName(QStringLiteral("lblLibraryName"));
    QFont bold = libraryName_->font();
    bold.setBold(true);
    libraryName_->setFont(bold);
    layout->addWidget(libraryName_);
    auto* groups = new QHBoxLayout;
    // Rows fills counts_ and averages_ as it builds the groups, and ShowFigures later writes
    // through those pointers.
    groups->addWidget(Rows("Number of", kStatisticsRows, kStatisticsRowCount, counts_), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Rows("Average per class", kStatisticsAverageRows, 3, averages_));
    right->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("btnClose"));
    // No delete-on-close attribute is set here, so closing only hides the dialog and the labels
    // stay valid for the next ShowFigures.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    right->addWidget(close, 0, Qt::AlignRight);
    groups->addLayout(right, 1);
    layout->addLayout(groups, 1);
    // The size is fixed last, when the layout holds all its children and the hint covers them.
    // Each dimension takes the larger value: a hint of 340 by 240 gives 340 by 255.
    setFixedSize(QSize(311, 255).expandedTo(sizeHint()));
}

void TBrowserStatisticsWindow::ShowFigures(const TBrowserStatistics& figures) {
    libraryName_->setText(QString::fromStdString(figures.LibraryName));
    for (int i = 0; i < kStatisticsRowCount; ++i) counts_[i]->setText(QString::fromStdString(figures.Counts[i]));
    for (int i = 0; i < 3; ++i) averages_[i]->setText(QString::fromStdString(figures.Averages[i]));
}

}  // namespace vessaro
