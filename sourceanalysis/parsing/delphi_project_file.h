#pragma once
// The files of a Delphi project grouped by directory, from which the
// new-project wizard makes the project's source directories.

#include <memory>
#include <string>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class TqsDirectoryWithFilenames : public TObject {
public:
    // directory without trailing separator.
    explicit TqsDirectoryWithFilenames(const std::string& directory);

    const std::string& Directory() const { return directory_; }
    // Bare file names, sorted, each at most once (compared without case).
    const TStringList& Filenames() const { return filenames_; }
    void AddFilename(const std::string& name);
    const std::string& GroupName() const { return groupName_; }
    void SetGroupName(const std::string& name) { groupName_ = name; }

private:
    std::string directory_;
    TStringList filenames_;
    std::string groupName_;
};

// Directory entries sorted by their directory, compared without case; owns
// the entries.
class TqsDirectoriesWithFilenames : public TObject {
public:
    TqsDirectoriesWithFilenames();
    ~TqsDirectoriesWithFilenames() override;
    TqsDirectoriesWithFilenames(const TqsDirectoriesWithFilenames&) = delete;
    TqsDirectoriesWithFilenames& operator=(const TqsDirectoriesWithFilenames&) = delete;

    // The directory part selects the entry (made when missing); the bare name
    // is added to it unless it is there already.
    void AddFile(const std::string& fileName);
    void AddFiles(const TStringList* fileNames);
    int Count() const { return entries_.Count(); }
    TqsDirectoryWithFilenames* GetDirectory(int index) const;
    // In entry order, each entry's group name is the last component of its
    // directory ("FileGroup" when that is empty), made unique against
    // takenNames (may be nullptr) and the names given before it.
    void AssignGroupNames(const TStringList* takenNames);

private:
    TStringList entries_;
};

// Replaces every entry of list by its full name as seen from directory (the
// current directory is never changed); an entry that exists only in another
// letter case gets the name found on disk.
void ExpandFileNamesFromDirectory(const std::string& directory, TStringList* list);
std::unique_ptr<TqsDirectoriesWithFilenames> GroupFilesByDirectory(const TStringList* list);

}  // namespace vessaro
