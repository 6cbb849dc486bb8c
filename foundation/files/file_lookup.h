#pragma once
// Finding files named as on Windows: either separator, and letter case that
// may differ from the names on disk.

#include <string>
#include <string_view>

namespace vessaro {

class DirectoryListingCache;

// The name of an existing entry (of any type) for path: the path itself
// (with '/' separators) when it exists, else the one found by matching each
// component that does not exist as written against its directory's entries,
// ignoring ASCII case (the first in byte order when several match). Empty
// when there is none. Relative paths stay relative.
std::string FindPathIgnoringCase(std::string_view path);
// The same for a file that is not a directory.
std::string FindFileIgnoringCase(std::string_view fileName);

// The same through listings read once per directory (see
// directory_listing_cache.h); null listings look at the disk each time.
std::string FindPathIgnoringCase(std::string_view path, DirectoryListingCache* listings);
std::string FindFileIgnoringCase(std::string_view fileName, DirectoryListingCache* listings);
// The same, worked out once per name for the listings (a build looks an
// include file up for every unit that includes it): a later look-up gives
// the answer the first gave, and makes the build-file notes it made, until
// this program writes anywhere. For names of files no other program makes
// while the listings live (sources and include files); null listings look
// at the disk each time.
std::string FindFileIgnoringCaseOnce(std::string_view fileName, DirectoryListingCache* listings);

}  // namespace vessaro
