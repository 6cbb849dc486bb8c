// The missing-files check and its dialog's model.

#include "project/checks/non_existing_files.h"

#include <optional>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "F_NonExistingFiles";

// Returns a reference to the pointer, so that SetNonExistingFilesView can assign through it; it
// starts as null.
IqsNonExistingFilesView*& InstalledView() {
    static IqsNonExistingFilesView* view = nullptr;
    return view;
}

// The search ignoring case runs only when the exact name fails, so Unit1.pas on disk satisfies a
// project entry written unit1.pas.
bool Exists(const std::string& fileName, DirectoryListingCache* listings) {
    return FileExists(fileName) || !FindFileIgnoringCase(fileName, listings).empty();
}

}  // namespace

TNonExistingFilesDialogModel::TNonExistingFilesDialogModel(TVessaroProject& project, std::vector<std::string> files)
    : project_(project), files_(std::move(files)) {}

// Each name ends in a line break, the last one too, so two files give two complete lines and an
// empty list gives empty text.
std::string TNonExistingFilesDialogModel::ListText() const {
    std::string text;
    for (const std::string& file : files_) text += file + "\r\n";
    return text;
}

void TNonExistingFilesDialogModel::CopyListToClipboard() const { UIHost().SetClipboardText(ListText()); }

void TNonExistingFilesDialogModel::RemoveFiles() {
    project_.Delphi().RemoveSourceFiles(files_);
    project_.SetModified(true);
    // Set last, so an exception from the steps above leaves it false.
    removed_ = true;
}

void SetNonExistingFilesView(IqsNonExistingFilesView* view) { InstalledView() = view; }

std::vector<std::string> FindNonExistingProjectFiles(TVessaroProject& project) {
    // Each directory is read once, not once a file looked for in it.
    DirectoryListingCache ownListings;
    // Declared after ownListings, so the scope ends before the cache it was given is destroyed.
    // When listings are already current for the build, those are used and no scope is opened.
    std::optional<BuildListingsScope> scope;
    if (!CurrentBuildListings()) scope.emplace(ownListings);
    TStringList names;
    project.Delphi().CollectFiles(0, &names);
    std::vector<std::string> missing;
    for (int i = 0; i < names.Count(); ++i)
        if (!Exists(names[i], CurrentBuildListings())) missing.push_back(names[i]);
    return missing;
}

bool CheckNonExistingProjectFiles(TVessaroProject* project) {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    return CheckNonExistingProjectFiles(project, registry && registry->GetInteractive());
}

bool CheckNonExistingProjectFiles(TVessaroProject* project, bool interactive) {
    QS_ASSERT(project, kUnit);
    std::vector<std::string> missing = FindNonExistingProjectFiles(*project);
    if (missing.empty()) return false;
    if (!interactive) {
        project->Delphi().RemoveSourceFiles(missing);
        for (const std::string& file : missing)
            Logger().LogUserWarning("The source file " + file +
                                    " doesn't exist on disk and was removed from the project.");
        project->SetModified(true);
        return true;
    }
    // The list is moved into the model, so from here on the file names must be read through it.
    TNonExistingFilesDialogModel model(*project, std::move(missing));
    if (IqsNonExistingFilesView* view = InstalledView()) {
        view->ShowModal(model);
    } else {
        std::string text;
        // The first two pieces end in a space, so the three join into one paragraph without a
        // separator.
        for (const char* line : TNonExistingFilesDialogModel::kExplanation) text += line;
        text += "\r\n\r\n" + model.ListText() + "\r\n" + TNonExistingFilesDialogModel::kRemoveButton + "?";
        if (UIHost().MessageBox(DialogKind::Confirmation, text, DialogButtons::YesNo) == DialogResult::Yes)
            model.RemoveFiles();
    }
    // Reached from both the window and the message box: only RemoveFiles sets the flag, so closing
    // the window or answering No ends here, and true is returned only after a removal.
    if (!model.Removed()) AbortSilently();
    return true;
}

}  // namespace vessaro
