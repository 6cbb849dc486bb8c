#pragma once
// The folder a running build writes into: a file or folder named inside it
// must still lie inside once symbolic links are followed, so an output or
// cache folder of a downloaded project that links to a folder elsewhere is
// refused instead of written through. The file routines check each write
// with one call; without an installed boundary the call does nothing.

#include <memory>
#include <string>
#include <string_view>

namespace vessaro {

// Installs the boundary for the scope's life on this thread (the boundary
// before it comes back at the end). Folders are judged once per scope, so a
// build's thousands of pages cost a look-up each, not a resolution.
class WriteBoundaryScope {
public:
    explicit WriteBoundaryScope(std::string_view folder);
    ~WriteBoundaryScope();
    WriteBoundaryScope(const WriteBoundaryScope&) = delete;
    WriteBoundaryScope& operator=(const WriteBoundaryScope&) = delete;

    // Empty when the folder (as named, lexically) lies inside the boundary
    // once links are followed, or lies outside it as named (such names are
    // judged where they are taken); else the message refusing it, naming
    // the folder and the link that leads out.
    std::string JudgeFolder(const std::string& folder);
    const std::string& Folder() const;

private:
    // JudgeFolder of a folder named as its absolute, normalised path.
    std::string JudgeNormalFolder(const std::string& normal);
    friend void CheckFileInsideWriteBoundary(std::string_view fileName);

    struct State;
    std::unique_ptr<State> state_;
    WriteBoundaryScope* previous_;
};

// Raise EFileError with the installed boundary's message when the file to
// be written (or the folder to be made or written into) leads outside it.
void CheckFileInsideWriteBoundary(std::string_view fileName);
void CheckFolderInsideWriteBoundary(std::string_view folder);

// The installed boundary's folder as given; empty without one.
std::string WriteBoundaryFolder();

}  // namespace vessaro
