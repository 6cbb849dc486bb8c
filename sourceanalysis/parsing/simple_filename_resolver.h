#pragma once
// The file-name resolver over an ordered list of search directories: a unit
// or include name is looked for beside a context directory, then in each
// search directory in turn. Names written on Windows may use '\' and differ in
// letter case from the files on disk; a name not found as written is looked
// up ignoring case, and a found file is given as it is named on disk.

#include <memory>
#include <string>

#include "foundation/base/string_list.h"
#include "sourceanalysis/parsing/filename_resolver.h"

namespace vessaro {

class DirectoryListingCache;

class TqsSimpleFilenameResolver : public TInterfacedObject, public IqsFilenameResolver {
public:
    // The search directories are the trimmed, non-empty pieces of pathText
    // split at separator. defaultExtension has no dot (for example "pas").
    TqsSimpleFilenameResolver(const std::string& pathText, char separator, const std::string& defaultExtension);
    // Copies the list of directories (which must be given). Given listings,
    // each directory is read once for as long as they live (see
    // directory_listing_cache.h); without, every look-up reads the disk.
    TqsSimpleFilenameResolver(const TStringList* searchDirectories, const std::string& defaultExtension,
                              std::shared_ptr<DirectoryListingCache> listings = nullptr);
    ~TqsSimpleFilenameResolver() override;

    // 1. A name without extension gets the default extension.
    // 2. A name starting with '.', '\' or '/' is expanded from the context
    //    directory, whether or not the file exists.
    // 3. Else the file beside the context directory, when there is one.
    // 4. Else the first search directory that holds it; empty when none does.
    std::string ResolveUnitFileName(const std::string& name, const std::string& contextDirectory) override;
    DirectoryListingCache* Listings() override { return listings_.get(); }

    // The search directories, each with a trailing separator.
    const TStringList& SearchDirectories() const { return directories_; }
    const std::string& DefaultExtension() const { return defaultExtension_; }

protected:
    // The existing file directory + name of the first search directory that
    // has one; empty when none does.
    virtual std::string SearchOnPath(const std::string& name);
    virtual bool IsRelativeToContext(const std::string& name);
    // The full name of name as seen from directory; the current directory is
    // never changed.
    virtual std::string ExpandInContext(const std::string& name, const std::string& directory);
    virtual std::string AddDefaultExtension(const std::string& name);

private:
    void SetDirectories(const TStringList& directories);

    TStringList directories_;
    std::string defaultExtension_;
    std::shared_ptr<DirectoryListingCache> listings_;
};

}  // namespace vessaro
