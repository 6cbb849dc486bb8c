#pragma once
// The user-interface host of the window tests: Qt's events run when a long
// operation lets them; message boxes and the clipboard are recorded.

#include <QApplication>
#include <string>
#include <vector>

#include "foundation/host/ui_host.h"

namespace vessaro::testing_support {

// Lets Qt's events run, records message boxes and the clipboard.
class TQtTestHost final : public UserInterfaceHost {
public:
    DialogResult MessageBox(DialogKind, const std::string& text, DialogButtons) override {
        messages.push_back(text);
        return DialogResult::Ok;
    }
    void SetBusyCursor(bool) override {}
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    void ProcessMessages() override { QApplication::processEvents(); }
    bool RemovePendingMessage(std::uintptr_t, unsigned) override { return false; }

    std::vector<std::string> messages;
    std::string clipboard;
};

}  // namespace vessaro::testing_support
