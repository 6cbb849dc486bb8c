#pragma once
// A user-interface host for tests: it is told the texts it will be shown, in
// order, each with its answer. A message box or dialog whose text is not the
// next one expected, and an expectation never met, are problems the test
// reads from Problems() and fails on. Nothing here draws.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "foundation/host/ui_host.h"

namespace vessaro {

class ScriptedUserInterfaceHost final : public UserInterfaceHost {
public:
    // The next message box shows exactly text; it is answered with answer.
    void ExpectMessage(const std::string& text, DialogResult answer = DialogResult::Ok);
    // The next input box or dialog shows text (its prompt, title or caption);
    // accepted answers it with value, otherwise it is cancelled.
    void ExpectDialog(const std::string& text, bool accepted, const std::string& value = "");

    // Every unexpected text, then every expectation left over; empty when
    // the script ran exactly.
    std::vector<std::string> Problems() const;

    DialogResult MessageBox(DialogKind kind, const std::string& text, DialogButtons buttons) override;
    void SetBusyCursor(bool busy) override { busy_ = busy; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    // Runs whileProcessingMessages when set: a test lets its window's events
    // run where the program asks for them.
    void ProcessMessages() override {
        if (whileProcessingMessages) whileProcessingMessages();
    }
    std::function<void()> whileProcessingMessages;
    bool RemovePendingMessage(std::uintptr_t, unsigned) override { return false; }
    bool InputBox(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileDialog(const FileDialogRequest& request, std::string& fileName) override;
    bool SaveFileDialog(const FileDialogRequest& request, std::string& fileName) override;
    bool FolderDialog(const std::string& caption, const std::string& message, std::string& folder) override;

    bool Busy() const { return busy_; }
    const std::string& Clipboard() const { return clipboard_; }

private:
    struct Step {
        bool dialog;
        std::string text;
        DialogResult answer;
        bool accepted;
        std::string value;
    };
    // The next step when it is of that sort and shows text; nullptr (and a
    // problem noted) otherwise.
    const Step* Take(bool dialog, const std::string& text);
    bool AnswerDialog(const std::string& text, std::string& value);

    std::deque<Step> script_;
    Step taken_{};
    std::vector<std::string> unexpected_;
    bool busy_ = false;
    std::string clipboard_;
};

// Installs a host for the life of the scope, then puts the headless host back.
class ScopedUIHost {
public:
    explicit ScopedUIHost(UserInterfaceHost& host) { SetUIHost(&host); }
    ~ScopedUIHost() { SetUIHost(nullptr); }
    ScopedUIHost(const ScopedUIHost&) = delete;
    ScopedUIHost& operator=(const ScopedUIHost&) = delete;
};

}  // namespace vessaro
