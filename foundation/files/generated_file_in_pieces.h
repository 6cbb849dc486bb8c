#pragma once
// A generated file written piece by piece as it is made, so that a large one
// (the page memo) never stands whole in memory, and put in its place only
// once it is done: until then the file in place is the one before.

#include <memory>
#include <string>
#include <string_view>

namespace vessaro {

class ReplacementFile;

class GeneratedFileInPieces {
public:
    // Starts the file beside fileName. Raises EFileError naming the file
    // when it cannot be made, or leads outside the thread's write boundary.
    explicit GeneratedFileInPieces(const std::string& fileName);
    // Dropped before Commit, it leaves the file in place as it was.
    ~GeneratedFileInPieces();
    GeneratedFileInPieces(const GeneratedFileInPieces&) = delete;
    GeneratedFileInPieces& operator=(const GeneratedFileInPieces&) = delete;

    // Appends the piece. Raises EFileError naming the file.
    void Write(std::string_view piece);
    // Puts the file written in place (a regular file there keeps its mode),
    // told to the build's file log as written, not flushed to the disk.
    // Raises EFileError naming the file.
    void Commit();
    // Commit, the file it replaces kept under a temporary name beside it,
    // which it answers (empty when there was none): the caller removes it
    // later, beside its own work (removing a file of some MB waits for its
    // blocks to be freed).
    std::string CommitKeepingReplaced();

private:
    std::string CommitKeeping(bool keepReplaced);
    [[noreturn]] void Fail(int error);

    std::string fileName_;
    std::string target_;
    std::unique_ptr<ReplacementFile> file_;
};

}  // namespace vessaro
