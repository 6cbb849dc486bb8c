// The XML editor's open progress window.

#include "editors/qt/xml_open_progress_window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressDialog>

namespace vessaro {

namespace {

// Shows how far a long file open has come and carries the user's Cancel back to the code doing the
// open. That code calls Report between its steps; each call moves the bar, runs waiting events and
// returns false once Cancel was pressed.
constexpr int kShowAfterMilliseconds = 500;

class OpenProgressWindow : public XMLOpenProgress {
public:
    explicit OpenProgressWindow(const std::string& fileName)
        : dialog_(QStringLiteral("Opening %1...").arg(QFileInfo(QString::fromStdString(fileName)).fileName()),
                  QStringLiteral("Cancel"), 0, 100, QApplication::activeWindow()) {
        dialog_.setObjectName(QStringLiteral("XMLOpenProgress"));
        dialog_.setWindowTitle(QStringLiteral("XML Editor"));
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(kShowAfterMilliseconds);
        // At 100 the dialog would otherwise reset and hide itself; this way it stays until this
        // object is destroyed.
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
    }

    bool Report(int percent) override {
        dialog_.setValue(percent);
        // Shown, the window is modal and its Cancel must work; before, user
        // input waits.
        QCoreApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
        // Asked after the events have run, so a Cancel click handled in this same report already
        // counts.
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

}  // namespace

std::unique_ptr<XMLOpenProgress> MakeXMLOpenProgressWindow(const std::string& fileName) {
    return std::make_unique<OpenProgressWindow>(fileName);
}

}  // namespace vessaro
