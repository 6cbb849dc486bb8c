/*
 * Gives the program one place to ask the user something: UIHost returns the installed host, or a
 * headless one when none is installed. The headless host shows no dialog; it picks an answer by
 * its policy, records and logs the text, and echoes it to a stream.
 */
#include "foundation/ui_host.h"

#include <iostream>

#include "foundation/logger.h"

namespace vessaro {

namespace {

// Not owned: an installed host must stay alive until SetUIHost replaces it. Null selects the
// headless host.
IqsUserInterfaceHost* gHost = nullptr;

const char* KindText(TqsDialogKind kind) {
    switch (kind) {
        case TqsDialogKind::Information: return "Information";
        case TqsDialogKind::Warning: return "Warning";
        case TqsDialogKind::Error: return "Error";
        case TqsDialogKind::Confirmation: return "Question";
    }
    return "Message";
}

const char* ResultText(TqsDialogResult result) {
    switch (result) {
        case TqsDialogResult::Ok: return "OK";
        case TqsDialogResult::Cancel: return "Cancel";
        case TqsDialogResult::Yes: return "Yes";
        case TqsDialogResult::No: return "No";
    }
    return "?";
}

// The answer the policy gives among the buttons offered.
TqsDialogResult Choose(TqsHeadlessAnswer answer, TqsDialogButtons buttons) {
    switch (buttons) {
        case TqsDialogButtons::Ok: return TqsDialogResult::Ok;
        case TqsDialogButtons::OkCancel:
            return answer == TqsHeadlessAnswer::Affirmative ? TqsDialogResult::Ok : TqsDialogResult::Cancel;
        case TqsDialogButtons::YesNo:
            return answer == TqsHeadlessAnswer::Affirmative ? TqsDialogResult::Yes : TqsDialogResult::No;
        case TqsDialogButtons::YesNoCancel:
            // Only this set can tell all three answers apart; with OkCancel a Negative answer
            // becomes Cancel, and with YesNo whatever is not Affirmative becomes No.
            if (answer == TqsHeadlessAnswer::Affirmative) return TqsDialogResult::Yes;
            return answer == TqsHeadlessAnswer::Negative ? TqsDialogResult::No : TqsDialogResult::Cancel;
    }
    return TqsDialogResult::Cancel;
}

}  // namespace

TqsHeadlessHost::TqsHeadlessHost() : out_(&std::cerr) {}

TqsDialogResult TqsHeadlessHost::MessageBox(TqsDialogKind kind, const std::string& text,
                                            TqsDialogButtons buttons) {
    const TqsDialogResult result = Choose(answer_, buttons);
    shown_.push_back(text);
    // Warnings and errors are logged without the answer; other kinds include it when there was
    // more than an OK button.
    if (kind == TqsDialogKind::Warning || kind == TqsDialogKind::Error)
        Logger().LogUserWarning(text);
    else
        Logger().LogHint(buttons == TqsDialogButtons::Ok ? text : text + " [answered " + ResultText(result) + "]");
    if (out_) {
        *out_ << KindText(kind) << ": " << text;
        if (buttons != TqsDialogButtons::Ok) *out_ << " [answered " << ResultText(result) << "]";
        *out_ << '\n';
    }
    return result;
}

TqsHeadlessHost& HeadlessHost() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static TqsHeadlessHost host;
    return host;
}

IqsUserInterfaceHost& UIHost() { return gHost ? *gHost : HeadlessHost(); }

void SetUIHost(IqsUserInterfaceHost* host) { gHost = host; }

}  // namespace vessaro
