// The Qt user-interface host.

#include "foundation/qt/qt_host.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <memory>

#include "foundation/host/beep.h"
#include "foundation/logview/log_viewer.h"
#include "foundation/qt/log_viewer_window.h"
#include "foundation/qt/qt_text.h"

namespace vessaro {

namespace {

// Carries out the program's requests for message boxes, input, file dialogs, clipboard and busy
// cursor with Qt's own widgets. Requests and answers are translated between the host's types and
// Qt's, with texts converted on the way in and out. The dialogs are modal to the active window,
// and a cancelled one leaves the caller's string as it was. InstallFoundationWindows puts the
// host, the beep and the log viewer's runner in place and must run before code that relies on
// them.
QMessageBox::Icon IconOf(DialogKind kind) {
    switch (kind) {
        case DialogKind::Information: return QMessageBox::Information;
        case DialogKind::Warning: return QMessageBox::Warning;
        case DialogKind::Error: return QMessageBox::Critical;
        case DialogKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(DialogButtons buttons) {
    switch (buttons) {
        case DialogButtons::Ok: return QMessageBox::Ok;
        case DialogButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case DialogButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case DialogButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Keeps empty parts, so that positions stay meaningful: "a||b" gives "a", "" and "b", and an empty
// text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::string QtNameFilters(const std::string& filter) {
    if (filter.empty()) return {};
    const std::vector<std::string> parts = Split(filter, '|');
    std::string result;
    for (size_t i = 0; i < parts.size(); i += 2) {
        std::string patterns = i + 1 < parts.size() ? parts[i + 1] : "*";
        for (char& c : patterns)
            if (c == ';') c = ' ';
        if (!result.empty()) result += ";;";
        result += parts[i] + " (" + patterns + ")";
    }
    return result;
}

DialogResult QtUserInterfaceHost::MessageBox(DialogKind kind, const std::string& text, DialogButtons buttons) {
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), Q(text), ButtonsOf(buttons),
                    QApplication::activeWindow());
    switch (box.exec()) {
        case QMessageBox::Ok: return DialogResult::Ok;
        case QMessageBox::Yes: return DialogResult::Yes;
        case QMessageBox::No: return DialogResult::No;
        // Any other way out of the box counts as Cancel, except that a box with only an Ok button
        // can answer nothing but Ok.
        default: return buttons == DialogButtons::Ok ? DialogResult::Ok : DialogResult::Cancel;
    }
}

void QtUserInterfaceHost::SetBusyCursor(bool busy) {
    // Qt stacks override cursors, so a repeated request must not push a second one. Calls do not
    // nest: after two calls with true, a single false brings the normal cursor back.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtUserInterfaceHost::SetClipboardText(const std::string& text) { QApplication::clipboard()->setText(Q(text)); }

// Handlers of waiting events run inside this call, so the caller's state may have changed when it
// returns.
void QtUserInterfaceHost::ProcessMessages() { QApplication::processEvents(); }

bool QtUserInterfaceHost::InputBox(const std::string& caption, const std::string& prompt, std::string& value) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), Q(caption), Q(prompt),
                                                 QLineEdit::Normal, Q(value), &accepted);
    // The accepted flag decides, not the text: an empty answer confirmed with Ok is stored and
    // returns true.
    if (accepted) value = S(answer);
    return accepted;
}

bool QtUserInterfaceHost::OpenFileDialog(const FileDialogRequest& request, std::string& fileName) {
    // Split into single filters so that filterIndex can pick one; an empty filter gives an empty
    // list and no restriction.
    const QStringList filters = Q(QtNameFilters(request.filter)).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    // filterIndex counts from 1: 2 selects filters[1]. Outside the list the string stays empty and
    // the dialog chooses its own first filter.
    QString selected = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                           ? filters[request.filterIndex - 1] : QString();
    // fileName is both the starting path and, on success, the result.
    const QString answer = QFileDialog::getOpenFileName(QApplication::activeWindow(), Q(request.title),
                                                        Q(fileName), filters.join(QStringLiteral(";;")), &selected);
    if (answer.isEmpty()) return false;
    fileName = S(answer);
    return true;
}

// Works as OpenFileDialog does, but the file need not exist, and Qt by default asks before an
// existing one is replaced. The filter the user ends on is not reported, and no extension is added
// to the name here.
bool QtUserInterfaceHost::SaveFileDialog(const FileDialogRequest& request, std::string& fileName) {
    const QStringList filters = Q(QtNameFilters(request.filter)).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    QString selected = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                           ? filters[request.filterIndex - 1] : QString();
    const QString answer = QFileDialog::getSaveFileName(QApplication::activeWindow(), Q(request.title),
                                                        Q(fileName), filters.join(QStringLiteral(";;")), &selected);
    if (answer.isEmpty()) return false;
    fileName = S(answer);
    return true;
}

bool QtUserInterfaceHost::FolderDialog(const std::string& caption, const std::string& message, std::string& folder) {
    // The folder dialog has no place for a message, so it joins the caption in the title.
    const QString title = message.empty() ? Q(caption) : Q(caption + ": " + message);
    const QString answer = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, Q(folder));
    if (answer.isEmpty()) return false;
    folder = S(answer);
    return true;
}

void InstallFoundationWindows() {
    // Static because SetUIHost is given its address, which must stay valid after this function
    // returns; repeated calls install the same object.
    static QtUserInterfaceHost host;
    SetUIHost(&host);
    SetBeepSound([] { QApplication::beep(); });
    InstallLogViewerRunner(std::make_shared<TQtLogViewerRunner>());
}

}  // namespace vessaro
