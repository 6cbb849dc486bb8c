#pragma once
// Reading a file whole, and replacing a file's contents so that a crash never
// leaves half a file: the data go to a temporary file in the target's
// directory, which is then renamed over the target.

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vessaro {

// The file's bytes as they are. Raises EFileError naming the file, also for
// anything but a regular file (a FIFO or device is refused, not waited on).
std::string ReadFileBytes(std::string_view fileName);

// Writes data as the new contents of fileName. The file gets the given mode;
// without one it keeps the mode of the file it replaces, and a new file gets
// the default mode under the process's umask. Raises EFileError naming the
// file when it cannot be written, or when it leads outside the thread's
// write boundary (write_boundary.h). A symbolic link in the file's place is
// replaced, not followed.
void WriteFileAtomically(const std::string& fileName, std::string_view data,
                         std::optional<mode_t> mode = std::nullopt);

// Data made in pieces: make hands each piece, in order, to the writer it is
// given, so that a large text (the build record) never stands whole.
using PieceWriter = std::function<void(std::string_view)>;
using PieceMaker = std::function<void(const PieceWriter&)>;
// WriteFileAtomically of the data make hands over, the file's mode kept.
void WriteFileAtomicallyInPieces(const std::string& fileName, const PieceMaker& make);

// The same for output a build writes again whenever asked (pages of a help
// build), not flushed to the disk one by one, which for thousands of pages
// costs more than writing them: a new file is made under its name and a
// changed one of a single name written over in place (a build's threads
// replacing thousands of pages of one folder through temporary names would
// wait on each other for the folder); a reader may meet one half written,
// and a write that fails removes the file. A file of several names (hard
// links) is replaced atomically, so that the others keep what they held.
void WriteGeneratedFile(const std::string& fileName, std::string_view data);
// The same for a write the caller already told the build file log of its
// thread (BackgroundFileWriter writes on threads of its own).
void WriteGeneratedFileAlreadyNoted(const std::string& fileName, std::string_view data);

// Removes the temporary files that writers of processes no longer running
// left in the directory (a build killed while it wrote a page). Files of
// running processes stay. Answers how many were removed.
int RemoveStaleTemporaryFiles(const std::string& directory);

// A new temporary file beside the target that replaces the target on Commit,
// or disappears. System failures raise std::system_error.
class ReplacementFile {
public:
    // createMode applies (under the umask) to the temporary file.
    explicit ReplacementFile(const std::string& target, mode_t createMode = 0666);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void Write(std::string_view data);
    void SetMode(mode_t mode);
    void SetTimes(const timespec& accessed, const timespec& modified);
    // Flushes what was written to the disk.
    void Flush();
    // Flushes to disk and renames over the target.
    // Flushes the file to the disk first unless told not to.
    void Commit(bool flush = true);
    // Commit(false), the file it replaces kept under a temporary name beside
    // it, which it answers (empty when there was no regular file, or it could
    // not be kept): the caller removes it later, off its own way. Removing a
    // large file waits for its blocks to be freed, on some disks for the
    // device too.
    std::string CommitKeepingReplaced();

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};

// WriteFileAtomically in two steps, for files that must take their places in
// a given order yet may be flushed to the disk together (on threads of their
// own): made, it has written the data beside the file and flushed them;
// Replace puts them in the file's place. Dropped before, it leaves the file
// as it was. Raises EFileError as WriteFileAtomically does.
class PreparedReplacement {
public:
    PreparedReplacement(const std::string& fileName, std::string_view data,
                        std::optional<mode_t> mode = std::nullopt);
    // Of the data make hands over, the file's mode kept.
    PreparedReplacement(const std::string& fileName, const PieceMaker& make);
    ~PreparedReplacement();
    PreparedReplacement(const PreparedReplacement&) = delete;
    PreparedReplacement& operator=(const PreparedReplacement&) = delete;
    void Replace();

private:
    // Checks and notes the target, then keeps what write made of it (none
    // when the file holds the data already), flushed; a failure raises
    // EFileError naming the file.
    void Prepare(const std::function<std::unique_ptr<ReplacementFile>()>& write);

    std::string fileName_;
    std::string target_;
    // None when the file already holds the data with its mode.
    std::unique_ptr<ReplacementFile> file_;
};

}  // namespace vessaro
