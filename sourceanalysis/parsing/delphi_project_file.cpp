/*
 * Groups a flat list of file names by directory and gives the groups unique names.
 * GroupFilesByDirectory fills a container whose string list has the directories as keys and the
 * entry objects as values. AssignGroupNames belongs after the last added file, since entries made
 * later have no group name yet. ExpandFileNamesFromDirectory works on a plain list and is useful
 * before grouping, so that relative names end up under their full directories.
 */
#include "sourceanalysis/parsing/delphi_project_file.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/files/string_list_routines.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1DelphiProjectFile_Int";
}  // namespace

TqsDirectoryWithFilenames::TqsDirectoryWithFilenames(const std::string& directory) : directory_(directory) {
    filenames_.SetSorted(true);
    filenames_.SetDuplicates(TDuplicates::Ignore);
}

void TqsDirectoryWithFilenames::AddFilename(const std::string& name) { filenames_.Add(name); }

TqsDirectoriesWithFilenames::TqsDirectoriesWithFilenames() {
    entries_.SetSorted(true);
    entries_.SetDuplicates(TDuplicates::Error);
}

TqsDirectoriesWithFilenames::~TqsDirectoriesWithFilenames() {
    // The list holds plain pointers, so the entries made in AddFile are freed here.
    for (int i = 0; i < entries_.Count(); ++i) delete entries_.Objects(i);
}

void TqsDirectoriesWithFilenames::AddFile(const std::string& fileName) {
    const std::string directory = RemoveTrailingBackslash(ExtractFilePath(fileName));
    int index = 0;
    // The lookup comes first, so a directory already present is never added again to a list that
    // treats duplicates as errors.
    if (!entries_.Find(directory, index)) index = entries_.Add(directory, new TqsDirectoryWithFilenames(directory));
    GetDirectory(index)->AddFilename(ExtractFileName(fileName));
}

void TqsDirectoriesWithFilenames::AddFiles(const TStringList* fileNames) {
    QS_ASSERT(fileNames, kUnit);
    for (int i = 0; i < fileNames->Count(); ++i) AddFile(fileNames->Strings(i));
}

TqsDirectoryWithFilenames* TqsDirectoriesWithFilenames::GetDirectory(int index) const {
    return static_cast<TqsDirectoryWithFilenames*>(entries_.Objects(index));
}

void TqsDirectoriesWithFilenames::AssignGroupNames(const TStringList* takenNames) {
    TStringList used;
    used.SetSorted(true);
    used.SetDuplicates(TDuplicates::Ignore);
    if (takenNames) {
        for (int i = 0; i < takenNames->Count(); ++i) used.Add(takenNames->Strings(i));
    }
    for (int i = 0; i < Count(); ++i) {
        TqsDirectoryWithFilenames* entry = GetDirectory(i);
        std::string base = ExtractLastDirName(entry->Directory());
        if (base.empty()) base = "FileGroup";
        const std::string name = MakeUniqueName(&used, base);
        entry->SetGroupName(name);
        // Makes the name taken for later entries: of two directories both ending in Src, the
        // second gets a different name.
        used.Add(name);
    }
}

void ExpandFileNamesFromDirectory(const std::string& directory, TStringList* list) {
    QS_ASSERT(list, kUnit);
    for (int i = 0; i < list->Count(); ++i) {
        std::string expanded = ExpandFileNameRelativeTo(directory, list->Strings(i));
        std::string found = FindFileIgnoringCase(expanded);
        // A file not found on disk keeps its expanded name.
        list->SetString(i, found.empty() ? std::move(expanded) : std::move(found));
    }
}

std::unique_ptr<TqsDirectoriesWithFilenames> GroupFilesByDirectory(const TStringList* list) {
    auto result = std::make_unique<TqsDirectoriesWithFilenames>();
    result->AddFiles(list);
    return result;
}

}  // namespace vessaro
