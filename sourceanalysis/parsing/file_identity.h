#pragma once
// Whether two names lead to one file, as std::filesystem::equivalent tells
// it (device and inode of an existing regular file or directory), with each
// name looked at once: the lexer compares one included file with every
// source it is reading.

#include <optional>
#include <string>

#include <sys/types.h>

namespace vessaro {

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool other;  // neither a regular file nor a directory
};

// Nothing when the file cannot be looked at.
std::optional<FileIdentity> IdentityOf(const std::string& fileName);
bool SameFile(const std::optional<FileIdentity>& a, const std::optional<FileIdentity>& b);

}  // namespace vessaro
