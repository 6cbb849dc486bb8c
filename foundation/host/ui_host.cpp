/*
 * Chooses which host answers the program's user-interface calls and implements the one that works
 * without a screen. UIHost returns the installed host or falls back to a static headless one.
 * There, message boxes take their answer from Choose and dialogs from Accept, and both record the
 * text, log it and write it to the output stream if one is set.
 */
#include "foundation/host/ui_host.h"

#include <iostream>

#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

// Null means that the headless host is in use; the pointer is not owned, so an installed host must
// outlive its installation.
UserInterfaceHost* gHost = nullptr;

const char* KindText(DialogKind kind) {
    switch (kind) {
        case DialogKind::Information: return "Information";
        case DialogKind::Warning: return "Warning";
        case DialogKind::Error: return "Error";
        case DialogKind::Confirmation: return "Question";
    }
    return "Message";
}

const char* ResultText(DialogResult result) {
    switch (result) {
        case DialogResult::Ok: return "OK";
        case DialogResult::Cancel: return "Cancel";
        case DialogResult::Yes: return "Yes";
        case DialogResult::No: return "No";
    }
    return "?";
}

// The answer the policy gives among the buttons offered.
DialogResult Choose(HeadlessAnswer answer, DialogButtons buttons) {
    // The policy is narrowed to the buttons offered: Cancel becomes No for YesNo, and Negative
    // becomes Cancel for OkCancel. Only YesNoCancel tells all three apart.
    switch (buttons) {
        case DialogButtons::Ok: return DialogResult::Ok;
        case DialogButtons::OkCancel:
            return answer == HeadlessAnswer::Affirmative ? DialogResult::Ok : DialogResult::Cancel;
        case DialogButtons::YesNo:
            return answer == HeadlessAnswer::Affirmative ? DialogResult::Yes : DialogResult::No;
        case DialogButtons::YesNoCancel:
            if (answer == HeadlessAnswer::Affirmative) return DialogResult::Yes;
            return answer == HeadlessAnswer::Negative ? DialogResult::No : DialogResult::Cancel;
    }
    return DialogResult::Cancel;
}

}  // namespace

HeadlessUserInterfaceHost::HeadlessUserInterfaceHost() : out_(&std::cerr) {}

DialogResult HeadlessUserInterfaceHost::MessageBox(DialogKind kind, const std::string& text,
                                            DialogButtons buttons) {
    const DialogResult result = Choose(answer_, buttons);
    shown_.push_back(text);
    // Warnings and errors are logged without the answer; other kinds are logged as hints, with the
    // answer added when there was a real choice.
    if (kind == DialogKind::Warning || kind == DialogKind::Error)
        Logger().LogUserWarning(text);
    else
        Logger().LogHint(buttons == DialogButtons::Ok ? text : text + " [answered " + ResultText(result) + "]");
    if (out_) {
        *out_ << KindText(kind) << ": " << text;
        if (buttons != DialogButtons::Ok) *out_ << " [answered " << ResultText(result) << "]";
        *out_ << '\n';
    }
    return result;
}

// These defaults ignore the request and leave the caller's text unchanged, so a host without
// dialogs need not override them.
bool UserInterfaceHost::InputBox(const std::string&, const std::string&, std::string&) { return false; }
bool UserInterfaceHost::OpenFileDialog(const FileDialogRequest&, std::string&) { return false; }
bool UserInterfaceHost::SaveFileDialog(const FileDialogRequest&, std::string&) { return false; }
bool UserInterfaceHost::FolderDialog(const std::string&, const std::string&, std::string&) { return false; }

bool HeadlessUserInterfaceHost::Accept(const std::string& text, const std::string& value, bool needsValue) {
    // With Affirmative, a file dialog starting with "a.txt" is accepted and one starting empty is
    // cancelled, while an input box accepts even an empty text. The value is never changed, as the
    // starting text is itself the answer.
    const bool accepted = answer_ == HeadlessAnswer::Affirmative && (!needsValue || !value.empty());
    shown_.push_back(text);
    const std::string line = text + (accepted ? " [answered \"" + value + "\"]" : " [answered Cancel]");
    Logger().LogHint(line);
    if (out_) *out_ << "Question: " << line << '\n';
    return accepted;
}

bool HeadlessUserInterfaceHost::InputBox(const std::string&, const std::string& prompt, std::string& value) {
    return Accept(prompt, value, false);
}

bool HeadlessUserInterfaceHost::OpenFileDialog(const FileDialogRequest& request, std::string& fileName) {
    return Accept(request.title, fileName, true);
}

bool HeadlessUserInterfaceHost::SaveFileDialog(const FileDialogRequest& request, std::string& fileName) {
    return Accept(request.title, fileName, true);
}

bool HeadlessUserInterfaceHost::FolderDialog(const std::string& caption, const std::string&, std::string& folder) {
    return Accept(caption, folder, true);
}

HeadlessUserInterfaceHost& HeadlessHost() {
    static HeadlessUserInterfaceHost host;
    return host;
}

// Looked up on each call, so a newly installed host takes effect from the next call on.
UserInterfaceHost& UIHost() { return gHost ? *gHost : HeadlessHost(); }

void SetUIHost(UserInterfaceHost* host) { gHost = host; }

}  // namespace vessaro
