#pragma once
// The parsing kit's correct-and-retry window: the parsed text in the text
// control above the list of messages ("Description", "LineNr"), Save and
// Retry on top, F5 between list and editor, "Save changes?" on closing. The
// logic is SimpleMessageViewerWindow's; the runner shows it modally.

#include <QDialog>

#include "output/parsingkit/simple_message_viewer.h"

class QPushButton;
class QToolButton;
class QTreeWidget;

namespace vessaro {

class SimpleMessageViewerWindow;
class TTextControl;

class TSimpleMessageViewerDialog final : public QDialog {
public:
    explicit TSimpleMessageViewerDialog(SimpleMessageViewerWindow& window, QWidget* parent = nullptr);

    TTextControl* Editor() const { return editor_; }
    QTreeWidget* List() const { return list_; }
    QToolButton* SaveButton() const { return save_; }
    QPushButton* RetryButton() const { return retry_; }

    // Escape closes as the close box does.
    void reject() override { close(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    // The model's selection and focus drawn in the widgets.
    void ShowSelection();
    void ShowFocus();
    void Retry();

    SimpleMessageViewerWindow& window_;
    TTextControl* editor_;
    QTreeWidget* list_;
    QToolButton* save_;
    QPushButton* retry_;
    bool filling_ = false;
    bool shown_ = false;
};

class TQtSimpleMessageViewerRunner final : public IqsSimpleMessageViewerRunner {
public:
    void RunModal(SimpleMessageViewerWindow& window) override;
};

}  // namespace vessaro
