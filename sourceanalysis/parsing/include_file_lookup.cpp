/*
 * Tries the including source's directory, then the resolver, and passes either candidate through
 * one case-ignoring look-up that shares the resolver's listings where it has them.
 */
#include "sourceanalysis/parsing/include_file_lookup.h"

#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "sourceanalysis/parsing/filename_resolver.h"

namespace vessaro {

std::string UnquotedIncludeName(const std::string& argument) {
    // The size check keeps a lone quote from serving as both ends.
    if (argument.size() >= 2 && argument.front() == '\'' && argument.back() == '\'')
        return argument.substr(1, argument.size() - 2);
    return argument;
}

std::string IncludeNameWithExtension(const std::string& written) {
    return ExtractFileExt(written).empty() ? written + ".pas" : written;
}

std::string FindIncludeFile(const std::string& written, const std::string& directory, IqsFilenameResolver* resolver) {
    DirectoryListingCache* listings = resolver ? resolver->Listings() : nullptr;
    std::string path =
        FindFileIgnoringCaseOnce(ExpandFileNameRelativeTo(directory, IncludeNameWithExtension(written)), listings);
    if (path.empty() && resolver) {
        // The resolver gets the name as written, without the ".pas" that the first attempt may
        // have added.
        const std::string resolved = resolver->ResolveUnitFileName(written, directory);
        if (!resolved.empty()) path = FindFileIgnoringCaseOnce(resolved, listings);
    }
    return path;
}

}  // namespace vessaro
