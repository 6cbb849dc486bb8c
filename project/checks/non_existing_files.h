#pragma once
// The check before a build that every unit source file of the project still
// exists. Interactively the dialog "Non-existing Files" lists the missing
// ones and offers to remove them from the project; in batch mode they are
// removed without asking, each with a user warning naming it.

#include <string>
#include <vector>

namespace vessaro {

class TVessaroProject;

// What the dialog shows and does; a window draws it and calls its buttons.
class TNonExistingFilesDialogModel {
public:
    static constexpr const char* kCaption = "Non-existing Files";
    static constexpr const char* kColumnCaption = "Filename";
    static constexpr const char* kExplanation[3] = {
        "There appears to be some files referenced in this project which doesn't ",
        "exist on disk. In order for Vessaro to build its output, these files ",
        "must be removed from the Vessaro project."};
    static constexpr const char* kCopyButton = "Copy above list to clipboard";
    static constexpr const char* kRemoveButton = "Remove these files from the Vessaro project";

    TNonExistingFilesDialogModel(TVessaroProject& project, std::vector<std::string> files);

    // The missing files, in the order they were found.
    const std::vector<std::string>& Files() const { return files_; }
    // One file name a line.
    std::string ListText() const;
    // "Copy above list to clipboard": the dialog stays open.
    void CopyListToClipboard() const;
    // "Remove these files from the Vessaro project": removes every listed
    // file (files outside the project's source directories stay), marks the
    // project modified; the dialog then closes.
    void RemoveFiles();
    // False until RemoveFiles ran; closing the dialog any other way leaves
    // the files in the project.
    bool Removed() const { return removed_; }

private:
    TVessaroProject& project_;
    std::vector<std::string> files_;
    bool removed_ = false;
};

// The window of the dialog: shows the model modally and returns when closed.
class IqsNonExistingFilesView {
public:
    virtual ~IqsNonExistingFilesView() = default;
    virtual void ShowModal(TNonExistingFilesDialogModel& model) = 0;
};

// Installs the window (not owned); nullptr: the user-interface host asks
// whether to remove the files instead.
void SetNonExistingFilesView(IqsNonExistingFilesView* view);

// The full names of the project's unit source files that exist neither as
// written nor in another letter case, in the project's order.
std::vector<std::string> FindNonExistingProjectFiles(TVessaroProject& project);

// False when no file is missing; true when the missing ones were removed.
// Interactively, leaving the dialog without removing them stops silently
// (EAbort). Interactive means the registry says so; without one, batch.
bool CheckNonExistingProjectFiles(TVessaroProject* project);
bool CheckNonExistingProjectFiles(TVessaroProject* project, bool interactive);

}  // namespace vessaro
