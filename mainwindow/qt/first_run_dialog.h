#pragma once
// The first-run settings dialog over FirstRunSettings: the welcome text,
// the company, the WinHelp compiler with its browse button and the warning
// shown while the compiler named does not exist; OK stores, Cancel stores
// nothing.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vessaro {

class FirstRunSettings;

class TFirstRunDialog final : public QDialog {
public:
    explicit TFirstRunDialog(FirstRunSettings& settings, QWidget* parent = nullptr);

    QLineEdit* Company() const { return company_; }
    QLineEdit* HelpCompiler() const { return helpCompiler_; }
    QPushButton* BrowseButton() const { return browse_; }
    QLabel* Warning() const { return warning_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    void done(int result) override;

private:
    void Browse();

    FirstRunSettings& settings_;
    QLineEdit* company_;
    QLineEdit* helpCompiler_;
    QPushButton* browse_;
    QLabel* warning_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Shows the dialog modally over the global settings; true when OK stored them.
bool ShowFirstRunDialog(QWidget* parent = nullptr);

}  // namespace vessaro
