// The toolbar's output combo.

#include "mainwindow/qt/output_combo.h"

#include "foundation/qt/guard.h"

namespace vessaro {

TOutputCombo::TOutputCombo(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("cboOutputFormat"));
    setToolTip(QStringLiteral("Output Format"));
    setStatusTip(QStringLiteral("What kind of output format the next Build operation should result in"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // This keeps room for 14 characters even when the entries are shorter.
    setMinimumContentsLength(14);
}

// The callback runs before the base class opens the list, so the user sees the entries it has just
// put in.
void TOutputCombo::showPopup() {
    Guarded([this] {
        if (beforeDropDown) beforeDropDown();
    });
    QComboBox::showPopup();
}

}  // namespace vessaro
