#pragma once
// The About box: the product title and the maker as raised shadow labels,
// the program's icon as its logo (the maker's emblem, drawn in code, when
// the program has none), the build's version and OK. One form,
// made on first use and kept to the end of the program; while it shows,
// its hot key (Ctrl+Shift+F8) is bound and does nothing. The program has
// no web address: the home-page label and the emblem's link stay hidden.

#include <QDialog>

class QLabel;
class QPushButton;
class QShortcut;

namespace vessaro {

class TAboutWindow final : public QDialog {
public:
    TAboutWindow();

    QLabel* Version() const { return version_; }
    QLabel* HomePage() const { return homePage_; }
    QLabel* Emblem() const { return emblem_; }
    QPushButton* OkButton() const { return ok_; }
    QShortcut* HotKey() const { return hotKey_; }

private:
    QLabel* version_;
    QLabel* homePage_;
    QLabel* emblem_;
    QPushButton* ok_;
    QShortcut* hotKey_;
};

// Shows the one About box modally, making it on first use.
void ShowAboutBox();
// The form, once made (nullptr before, and after it was destroyed).
TAboutWindow* AboutBoxInstance();

}  // namespace vessaro
