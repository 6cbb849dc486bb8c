#pragma once
// The window's wait for the help file reader: while chmls unpacks a help
// file the window keeps being drawn and answering, and after a moment a
// busy dialog says what runs, with Cancel (or Escape) to stop it.

#include <QPointer>
#include <string>

#include "browser/help_file_reader.h"

class QProgressDialog;
class QWidget;

namespace vessaro {

class TBrowserHelpReaderWait final : public IHelpFileReaderWait {
public:
    // The dialog is shown over owner, which it keeps from input meanwhile.
    explicit TBrowserHelpReaderWait(QWidget* owner) : owner_(owner) {}
    ~TBrowserHelpReaderWait() override;

    bool KeepWaiting(const std::string& what) override;
    void Done() override;

    // Whether a reader runs now.
    bool Waiting() const { return waiting_; }
    // The busy dialog while it shows; null otherwise.
    QProgressDialog* Dialog() const { return dialog_; }
    // How long a reader runs before the dialog shows.
    void SetShowDelay(int milliseconds) { showDelay_ = milliseconds; }

private:
    QWidget* owner_;
    QPointer<QProgressDialog> dialog_;
    qint64 startedAt_ = 0;
    int showDelay_ = 400;
    bool waiting_ = false;
};

}  // namespace vessaro
