#pragma once
// The correct-and-retry window: the text control above the message grid, a
// toolbar with Save and Retry (F5), the question on closing with unsaved
// changes. The logic is RetryWindow's; the runner installed by
// InstallFrameworkWindows shows it modally.

#include <QAction>
#include <QDialog>

#include "framework/messages/error_viewer.h"
#include "framework/messages/message_grid.h"

namespace vessaro {

class TMessageGridWidget;
class TTextControl;

class TRetryDialog final : public QDialog {
public:
    // window's editor must be a TTextControl; it is borrowed while the
    // dialog lives and handed back on destruction.
    TRetryDialog(RetryWindow& window, TqsExpressMessageGrid& grid, QWidget* parent = nullptr);
    ~TRetryDialog() override;

    TTextControl* Editor() const { return editor_; }
    TMessageGridWidget* Grid() const { return gridWidget_; }
    QAction* SaveAction() const { return save_; }
    QAction* RetryAction() const { return retry_; }

    // Escape closes as the close box does.
    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateActions();
    void Retry();

    RetryWindow& window_;
    TTextControl* editor_;
    TMessageGridWidget* gridWidget_;
    QAction* save_;
    QAction* retry_;
};

// Shows the retry window modally over a TTextControl.
class TQtRetryWindowRunner final : public RetryWindowRunner {
public:
    std::unique_ptr<MessageEditor> CreateEditor() override;
    void RunModal(RetryWindow& window) override;
};

}  // namespace vessaro
