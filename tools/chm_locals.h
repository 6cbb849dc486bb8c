#pragma once
// The contents' and index's Local entries of a directory checked against the
// names a compiled HTML Help file holds (listed by chmls).

#include <ostream>
#include <string>

namespace vessaro::tool {

// Prints "<file>: not in the help file <local>" for each Local below the
// directory that the help file does not hold; adds the Locals seen to
// `locals` and answers how many were missing. Raises an Exception when chmls
// cannot list the file.
int CheckLocalsAgainstHelpFile(const std::string& directory, const std::string& chm, std::ostream& out, int& locals);

// The files a compiled HTML Help file holds, unpacked (chmls extractall)
// into a fresh temporary directory that goes with the object. Raises an
// Exception when the file cannot be unpacked.
class UnpackedHelpFile {
public:
    explicit UnpackedHelpFile(const std::string& chm);
    ~UnpackedHelpFile();
    UnpackedHelpFile(const UnpackedHelpFile&) = delete;
    UnpackedHelpFile& operator=(const UnpackedHelpFile&) = delete;
    const std::string& Directory() const { return directory_; }

private:
    std::string directory_;
};

}  // namespace vessaro::tool
