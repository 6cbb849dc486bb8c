#pragma once
// The browser's About box "About Vessaro Browser": the maker's emblem, the
// product and the maker as raised shadow labels, the build's version and
// OK. The address label stays hidden (the project has no web address) and
// nothing in the box opens anything. One box, made at first use.

#include <QDialog>

class QLabel;
class QPushButton;

namespace vessaro {

class TBrowserAboutWindow final : public QDialog {
public:
    explicit TBrowserAboutWindow(QWidget* parent = nullptr);

    QLabel* Version() const { return version_; }
    QLabel* HomePage() const { return homePage_; }
    QPushButton* OkButton() const { return ok_; }

private:
    QLabel* version_ = nullptr;
    QLabel* homePage_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The one box, made when first asked for (kept to the end of the program).
TBrowserAboutWindow& BrowserAboutBox();
// Shows the box modally.
void ShowBrowserAbout();

}  // namespace vessaro
