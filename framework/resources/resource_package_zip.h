#pragma once
// Reading zipped resource packages (libzip). Every read has an upper size
// limit, so a damaged or hostile archive cannot make the program read or
// allocate without bound.

#include <cstdint>
#include <string>
#include <vector>

namespace vessaro {

// The names of the archive's file entries ("dir/name" or "name"), in archive
// order; directory entries are left out.
std::vector<std::string> ListZipEntries(const std::string& archive);

// The bytes of the entry; an entry larger than maxSize is refused with a message.
std::string ReadZipEntry(const std::string& archive, const std::string& entry, std::int64_t maxSize);

// The message for a package file over the size limit.
std::string ResourceFileTooLargeMessage(const std::string& file, std::int64_t maxSize);

}  // namespace vessaro
