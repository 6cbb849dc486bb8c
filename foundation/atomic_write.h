#pragma once
// Replacing a file's contents so that a crash never leaves half a file: the
// data go to a temporary file in the target's directory, which is then
// renamed over the target.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace vessaro {

// Writes data as the new contents of fileName. The file gets the given mode;
// without one it keeps the mode of the file it replaces, and a new file gets
// the default mode under the process's umask. Raises EFileError naming the
// file when it cannot be written.
void WriteFileAtomically(const std::string& fileName, std::string_view data,
                         std::optional<mode_t> mode = std::nullopt);

}  // namespace vessaro
