#pragma once
// Small message boxes that inform or ask the user, through the UI host.

#include <string>

namespace vessaro {

class IqsForm;
class TStringList;

// Shows the not-implemented notice, then stops silently.
[[noreturn]] void ShowNotImplemented(const std::string& feature);
void ShowInformation(const std::string& text);
// Yes gives true, No false; Cancel stops silently.
bool AskYesNoOrAbort(const std::string& text);
bool ConfirmOkCancel(const std::string& text);
void ShowFormRestored(IqsForm* form);
// Puts the list's lines, each ended by CR LF, on the clipboard.
bool CopyStringsToClipboard(const TStringList* list);

}  // namespace vessaro
