#pragma once
// The user-interface host of a program with a display: Qt message boxes,
// input box and file dialogs, the override cursor, the clipboard and the
// event queue. InstallFoundationWindows puts it in place of the headless
// host (and the log manager's window in place of its headless runner).

#include "foundation/host/ui_host.h"

namespace vessaro {

class QtUserInterfaceHost final : public UserInterfaceHost {
public:
    DialogResult MessageBox(DialogKind kind, const std::string& text, DialogButtons buttons) override;
    void SetBusyCursor(bool busy) override;
    void SetClipboardText(const std::string& text) override;
    void ProcessMessages() override;
    // Qt windows have no numbered messages to take out of the queue.
    bool RemovePendingMessage(std::uintptr_t, unsigned) override { return false; }
    bool InputBox(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileDialog(const FileDialogRequest& request, std::string& fileName) override;
    bool SaveFileDialog(const FileDialogRequest& request, std::string& fileName) override;
    bool FolderDialog(const std::string& caption, const std::string& message, std::string& folder) override;

private:
    bool busy_ = false;
};

// "title|*.pas;*.pp|title|..." as a Qt name filter list
// ("title (*.pas *.pp);;title (...)").
std::string QtNameFilters(const std::string& filter);

// Installs the Qt host and the log manager's window; called by the programs
// and vessaro-screens after MakeApplication.
void InstallFoundationWindows();

}  // namespace vessaro
