#pragma once
// The statistics window "Statistics": the library's name, the counts
// "Number of" and the "Average per class", with "&Close". Non-modal; made
// at start-up and kept, showing the figures of the last good opening.

#include <QDialog>

#include "browser/statistics.h"

class QLabel;
class QPushButton;

namespace vessaro {

class TBrowserStatisticsWindow final : public QDialog {
public:
    explicit TBrowserStatisticsWindow(QWidget* parent = nullptr);

    void ShowFigures(const TBrowserStatistics& figures);

    QLabel* LibraryName() const { return libraryName_; }
    QLabel* Count(int row) const { return counts_[row]; }
    QLabel* Average(int row) const { return averages_[row]; }

private:
    QLabel* libraryName_ = nullptr;
    QLabel* counts_[kStatisticsRowCount] = {};
    QLabel* averages_[3] = {};
};

}  // namespace vessaro
