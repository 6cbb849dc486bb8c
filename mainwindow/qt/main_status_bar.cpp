// The main window's status bar.

#include "mainwindow/qt/main_status_bar.h"

#include <QLabel>
#include <QProgressBar>

namespace vessaro {

// Builds the status bar and maps the status reporter's calls onto Qt widgets. The progress bar
// starts hidden, and its visibility follows the last call: a maximum or position above 0 shows it,
// 0 or less hides it. The first panel takes the spare width; the others sit at the right, at least
// 55 and 50 pixels wide.
TMainStatusBar::TMainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    const int widths[3] = {0, 55, 50};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("panel%1").arg(i));
        if (i > 0) panels_[i]->setMinimumWidth(widths[i]);
    }
    panels_[0]->setText(QStringLiteral("ready"));
    panels_[1]->setAlignment(Qt::AlignCenter);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setMaximumWidth(160);
    progress_->setTextVisible(false);
    progress_->hide();
    addWidget(panels_[0], 1);
    addPermanentWidget(progress_);
    addPermanentWidget(panels_[1]);
    addPermanentWidget(panels_[2]);
}

// The reporter puts the position back to 0 when the work ends.
void TMainStatusBar::SetPosition(int position) {
    progress_->setValue(position);
    progress_->setVisible(position > 0);
}

int TMainStatusBar::GetPosition() const { return progress_->value(); }

void TMainStatusBar::SetMaximum(int maximum) {
    // Qt shows a range of 0 to 0 as a busy animation, so a maximum of 0 or less becomes 1.
    progress_->setRange(0, maximum > 0 ? maximum : 1);
    progress_->setVisible(maximum > 0);
}

void TMainStatusBar::SetPanelText(int index, const std::string& text) {
    if (index >= 0 && index < 3) {
        panels_[index]->setText(QString::fromStdString(text));
        // Draws at once, so the text appears even during work that does not return to the event
        // loop.
        panels_[index]->repaint();
    }
}

std::string TMainStatusBar::GetPanelText(int index) const {
    return index >= 0 && index < 3 ? panels_[index]->text().toStdString() : std::string();
}

}  // namespace vessaro
