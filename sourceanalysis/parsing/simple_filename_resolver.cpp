/*
 * Turns a unit or include name into a file name. Both constructors pass their directories through
 * SetDirectories, and ResolveUnitFileName then runs the overridable steps in order: extension,
 * names relative to the context, the context directory, the search path. The file look-ups share
 * listings_, which may be null.
 */
#include "sourceanalysis/parsing/simple_filename_resolver.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/files/string_list_routines.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "QS_FilenameResolver_Imp";
}  // namespace

TqsSimpleFilenameResolver::TqsSimpleFilenameResolver(const std::string& pathText, char separator,
                                                     const std::string& defaultExtension)
    : defaultExtension_(defaultExtension) {
    TStringList pieces;
    SplitString(pathText, separator, true, &pieces);
    SetDirectories(pieces);
}

TqsSimpleFilenameResolver::TqsSimpleFilenameResolver(const TStringList* searchDirectories,
                                                     const std::string& defaultExtension,
                                                     std::shared_ptr<DirectoryListingCache> listings)
    : defaultExtension_(defaultExtension), listings_(std::move(listings)) {
    QS_ASSERT(searchDirectories, kUnit);
    SetDirectories(*searchDirectories);
}

TqsSimpleFilenameResolver::~TqsSimpleFilenameResolver() = default;

void TqsSimpleFilenameResolver::SetDirectories(const TStringList& directories) {
    // An empty entry is no directory: with a separator added it would name the root.
    for (int i = 0; i < directories.Count(); ++i) {
        if (!directories.Strings(i).empty()) directories_.Add(directories.Strings(i));
    }
    // SearchOnPath joins directory and name by plain concatenation and relies on this separator.
    AddTrailingBackslashToAll(&directories_);
}

std::string TqsSimpleFilenameResolver::SearchOnPath(const std::string& name) {
    for (int i = 0; i < directories_.Count(); ++i) {
        std::string found = FindFileIgnoringCaseOnce(directories_.Strings(i) + name, listings_.get());
        if (!found.empty()) return found;
    }
    return {};
}

bool TqsSimpleFilenameResolver::IsRelativeToContext(const std::string& name) {
    return StartsWithDotOrBackslash(name);
}

// A file that is not found still gives its expanded name, whereas SearchOnPath gives an empty
// string. A non-empty result is therefore no proof that the file exists.
std::string TqsSimpleFilenameResolver::ExpandInContext(const std::string& name, const std::string& directory) {
    std::string expanded = ExpandFileNameRelativeTo(directory, name);
    std::string found = FindFileIgnoringCaseOnce(expanded, listings_.get());
    return found.empty() ? expanded : found;
}

std::string TqsSimpleFilenameResolver::AddDefaultExtension(const std::string& name) {
    // With the default extension "pas", Foo becomes Foo.pas, while Foo.inc is left as it is.
    if (defaultExtension_.empty() || !ExtractFileExt(name).empty()) return name;
    return name + "." + defaultExtension_;
}

std::string TqsSimpleFilenameResolver::ResolveUnitFileName(const std::string& name,
                                                           const std::string& contextDirectory) {
    // The extension comes first because the later steps look for complete file names.
    const std::string withExtension = AddDefaultExtension(name);
    if (IsRelativeToContext(withExtension)) return ExpandInContext(withExtension, contextDirectory);
    // Without a context directory the search path is asked at once. A file beside the context
    // otherwise wins over one of the same name on the path.
    if (!contextDirectory.empty()) {
        std::string found = FindFileIgnoringCaseOnce(JoinPath(contextDirectory, withExtension), listings_.get());
        if (!found.empty()) return found;
    }
    return SearchOnPath(withExtension);
}

}  // namespace vessaro
