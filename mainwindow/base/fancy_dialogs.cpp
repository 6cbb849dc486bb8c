// The shared folder and file dialogs, through the user-interface host.

#include "mainwindow/base/fancy_dialogs.h"

#include "foundation/files/file_names.h"

namespace vessaro {

// Runs the folder and file dialogs on a local copy of the name and writes the caller's string only
// after the host reports a confirmed choice. The two accessors each build their dialog on first
// use and hand out that same object afterwards.
bool TqsFancyPathDialog::Execute(const std::string& title, const std::string& text, std::string& folder) {
    std::string chosen = folder;
    if (!UIHost().FolderDialog(title, text, chosen)) return false;
    folder = chosen;
    return true;
}

bool TqsFancyFileDialog::Execute(const FileDialogRequest& request, const std::string& defaultExt,
                                 std::string& fileName) {
    std::string chosen = request.fileName;
    if (!UIHost().OpenFileDialog(request, chosen)) return false;
    // An empty choice stays empty instead of becoming a bare extension. With defaultExt "txt",
    // "notes" becomes "notes.txt", while "notes.md" is kept.
    if (!chosen.empty() && !defaultExt.empty() && ExtractFileExt(chosen).empty()) chosen += "." + defaultExt;
    fileName = chosen;
    return true;
}

TqsFancyPathDialog& PathDialog1() {
    static TqsFancyPathDialog dialog;
    return dialog;
}

TqsFancyFileDialog& FileDialog1() {
    static TqsFancyFileDialog dialog;
    return dialog;
}

}  // namespace vessaro
