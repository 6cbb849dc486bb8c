#pragma once
// The user-interface host: the one place through which library code shows
// message boxes, asks questions, sets the wait cursor, uses the clipboard and
// lets pending window events run. The GUI installs its own host; until then
// (and always in batch mode and tests) the headless host answers: it never
// blocks, answers questions by a set policy and writes what it shows to the
// log and standard error.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace vessaro {

enum class DialogKind { Information, Warning, Error, Confirmation };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class DialogResult { Ok, Cancel, Yes, No };

// A window that can be shown and restored from its minimized state.
class IqsForm {
public:
    virtual ~IqsForm() = default;
    virtual void Show() = 0;
    virtual bool IsMinimized() const = 0;
    virtual void Restore() = 0;
};

// What a file dialog starts with: its title, its filter
// ("title|patterns|title|patterns...", patterns separated by ";"), the
// 1-based filter chosen, and the file name (or folder) first shown.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string fileName;
};

class UserInterfaceHost {
public:
    virtual ~UserInterfaceHost() = default;
    virtual DialogResult MessageBox(DialogKind kind, const std::string& text, DialogButtons buttons) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    // Lets every pending window event run.
    virtual void ProcessMessages() = 0;
    // Takes one pending event of that number for that window out of the queue;
    // true when one was removed.
    virtual bool RemovePendingMessage(std::uintptr_t window, unsigned message) = 0;

    // The dialogs below answer true when the user accepted, with the
    // answer in value, fileName or folder (which come in as the text first
    // shown). A host without dialogs answers false: nothing was chosen.
    virtual bool InputBox(const std::string& caption, const std::string& prompt, std::string& value);
    virtual bool OpenFileDialog(const FileDialogRequest& request, std::string& fileName);
    virtual bool SaveFileDialog(const FileDialogRequest& request, std::string& fileName);
    virtual bool FolderDialog(const std::string& caption, const std::string& message, std::string& folder);
};

// How the headless host answers a question.
enum class HeadlessAnswer { Affirmative, Negative, Cancel };

class HeadlessUserInterfaceHost final : public UserInterfaceHost {
public:
    HeadlessUserInterfaceHost();

    DialogResult MessageBox(DialogKind kind, const std::string& text, DialogButtons buttons) override;
    void SetBusyCursor(bool busy) override { busy_ = busy; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    void ProcessMessages() override {}
    bool RemovePendingMessage(std::uintptr_t, unsigned) override { return false; }
    // Affirmative accepts the text first shown (a file or folder dialog only
    // when there is one); the other answers cancel. The prompt is recorded
    // as shown.
    bool InputBox(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFileDialog(const FileDialogRequest& request, std::string& fileName) override;
    bool SaveFileDialog(const FileDialogRequest& request, std::string& fileName) override;
    bool FolderDialog(const std::string& caption, const std::string& message, std::string& folder) override;

    void SetAnswer(HeadlessAnswer answer) { answer_ = answer; }
    HeadlessAnswer Answer() const { return answer_; }
    // Where shown texts go; nullptr keeps them silent (they are still logged).
    void SetOutput(std::ostream* out) { out_ = out; }

    bool Busy() const { return busy_; }
    const std::string& Clipboard() const { return clipboard_; }
    // Every text shown so far, oldest first.
    const std::vector<std::string>& Shown() const { return shown_; }

private:
    bool Accept(const std::string& text, const std::string& value, bool needsValue);

    HeadlessAnswer answer_ = HeadlessAnswer::Affirmative;
    std::ostream* out_;
    bool busy_ = false;
    std::string clipboard_;
    std::vector<std::string> shown_;
};

// The current host; the headless one until another is installed.
UserInterfaceHost& UIHost();
// Installs a host (not owned); nullptr puts the headless host back.
void SetUIHost(UserInterfaceHost* host);
HeadlessUserInterfaceHost& HeadlessHost();

}  // namespace vessaro
