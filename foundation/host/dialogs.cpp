/*
 * Turns questions and notices into UI host message boxes and their answers into plain results.
 * Where the user cancels, or a feature is absent, control leaves through AbortSilently instead of
 * returning to the caller.
 */
#include "foundation/host/dialogs.h"

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/host/ui_host.h"

namespace vessaro {

void ShowNotImplemented(const std::string& feature) {
    UIHost().MessageBox(DialogKind::Information,
                        "Sorry, this feature/command is not implemented yet:\r\n\r\n" + feature + "\r\n\r\n" +
                            "If it seems like we've totally forgotten this feature, please contact support!",
                        DialogButtons::Ok);
    // Must not return, because the function is declared noreturn.
    AbortSilently();
}

void ShowInformation(const std::string& text) {
    UIHost().MessageBox(DialogKind::Information, text, DialogButtons::Ok);
}

bool AskYesNoOrAbort(const std::string& text) {
    switch (UIHost().MessageBox(DialogKind::Confirmation, text, DialogButtons::YesNoCancel)) {
        case DialogResult::Yes: return true;
        case DialogResult::No: return false;
        // Takes Cancel and any result other than Yes or No, so a dismissed question is never read
        // as an answer.
        default: AbortSilently();
    }
}

bool ConfirmOkCancel(const std::string& text) {
    return UIHost().MessageBox(DialogKind::Confirmation, text, DialogButtons::OkCancel) ==
           DialogResult::Ok;
}

void ShowFormRestored(IqsForm* form) {
    QS_ASSERT(form, "L1misc");
    form->Show();
    // Show alone may leave a minimized form minimized, so the state is checked afterwards.
    if (form->IsMinimized()) form->Restore();
}

bool CopyStringsToClipboard(const TStringList* list) {
    QS_ASSERT(list, "L1misc");
    UIHost().SetClipboardText(list->Text());
    return true;
}

}  // namespace vessaro
