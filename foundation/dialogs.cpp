/*
 * Puts messages and questions to the user through the UI host and turns the answers into simple
 * results. ShowNotImplemented, and AskYesNoOrAbort on some answers, end in AbortSilently, so code
 * after them may not run. The remaining helpers bring up a form and fill the clipboard.
 */
#include "foundation/dialogs.h"

#include "foundation/errors.h"
#include "foundation/string_list.h"
#include "foundation/ui_host.h"

namespace vessaro {

void ShowNotImplemented(const std::string& feature) {
    UIHost().MessageBox(TqsDialogKind::Information,
                        "Sorry, this feature/command is not implemented yet:\r\n\r\n" + feature + "\r\n\r\n" +
                            "If it seems like we've totally forgotten this feature, please contact support!",
                        TqsDialogButtons::Ok);
    AbortSilently();
}

void ShowInformation(const std::string& text) {
    UIHost().MessageBox(TqsDialogKind::Information, text, TqsDialogButtons::Ok);
}

// Anything but Yes or No, such as Cancel, aborts, so false is a real No.
bool AskYesNoOrAbort(const std::string& text) {
    switch (UIHost().MessageBox(TqsDialogKind::Confirmation, text, TqsDialogButtons::YesNoCancel)) {
        case TqsDialogResult::Yes: return true;
        case TqsDialogResult::No: return false;
        default: AbortSilently();
    }
}

// Any answer other than Ok counts as a refusal.
bool ConfirmOkCancel(const std::string& text) {
    return UIHost().MessageBox(TqsDialogKind::Confirmation, text, TqsDialogButtons::OkCancel) ==
           TqsDialogResult::Ok;
}

void ShowFormRestored(IqsForm* form) {
    QS_ASSERT(form, "L1misc");
    form->Show();
    if (form->IsMinimized()) form->Restore();
}

bool CopyStringsToClipboard(const TStringList* list) {
    QS_ASSERT(list, "L1misc");
    UIHost().SetClipboardText(list->Text());
    return true;
}

}  // namespace vessaro
