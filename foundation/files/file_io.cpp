#include "foundation/files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_names.h"
#include "foundation/files/regular_file.h"
#include "foundation/files/write_boundary.h"

namespace vessaro {

namespace {

[[noreturn]] void ThrowErrno() { throw std::system_error(errno, std::generic_category()); }

constexpr std::string_view kTemporaryMark = ".tmp";

// The name a writer gives its temporary file: the target's, ".tmp", the
// writer's process id, "-" and a counter.
std::string TemporaryName(const std::string& target, unsigned counter) {
    return target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter);
}

// The process id in a temporary file's name; 0 when the name is not one.
pid_t WriterOfTemporaryName(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() || dash > 9) return 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// O_EXCL makes the kernel apply the umask to a fresh file, which mkstemp
// would not. The process id and a counter (atomic: threads share it) make
// the name unique among running writers; one left over by a crashed process
// of the same id only costs another attempt.
std::atomic<unsigned> temporaryCounter{0};

int CreateTemporaryBeside(const std::string& target, mode_t createMode, std::string& tempName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = TemporaryName(target, temporaryCounter++);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) ThrowErrno();
    }
    throw std::system_error(EEXIST, std::generic_category());
}

// True when the file reads back as exactly the data; a file that cannot be
// read counts as different.
bool SameBytes(const std::string& fileName, std::string_view data) {
    const int fd = OpenRegularFile(fileName, O_RDONLY).fd;
    if (fd < 0) return false;
    char buffer[65536];
    bool same = true;
    size_t at = 0;
    while (same) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && at == data.size();
            break;
        }
        same = at + static_cast<size_t>(n) <= data.size() && data.compare(at, static_cast<size_t>(n),
                                                                         std::string_view(buffer, static_cast<size_t>(n))) == 0;
        at += static_cast<size_t>(n);
    }
    ::close(fd);
    return same;
}

// What stands where a file is to be written. A symbolic link in the file's
// place is looked at, never followed: neither read for the comparison nor
// written through.
struct FileInPlace {
    bool exists = false;
    struct stat status {};
    // The mode asked for, else a regular file's own.
    std::optional<mode_t> finalMode;
    // A file that already holds these bytes with this mode is left as it
    // is: a rebuild that changes nothing writes nothing to the disk.
    bool holdsData = false;
};

FileInPlace LookAtFileInPlace(const std::string& target, std::string_view data, std::optional<mode_t> mode) {
    FileInPlace inPlace;
    inPlace.finalMode = mode;
    inPlace.exists = ::lstat(target.c_str(), &inPlace.status) == 0;
    const bool regular = inPlace.exists && S_ISREG(inPlace.status.st_mode);
    if (!inPlace.finalMode && regular) inPlace.finalMode = inPlace.status.st_mode & 07777;
    inPlace.holdsData = regular && static_cast<size_t>(inPlace.status.st_size) == data.size() &&
                        (inPlace.status.st_mode & 07777) == *inPlace.finalMode && SameBytes(target, data);
    return inPlace;
}

// The pieces of make written to a new temporary file beside target (made
// with the mode of a regular file there), compared on the way with the bytes
// of that file; nothing when it holds them all, with its mode.
std::unique_ptr<ReplacementFile> WritePiecesBeside(const std::string& target, const PieceMaker& make) {
    struct stat status {};
    const bool regular = ::lstat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    auto file = std::make_unique<ReplacementFile>(target, 0666);
    if (regular) file->SetMode(status.st_mode & 07777);
    // The file in place, read along while it holds what came so far.
    const int in = regular ? OpenRegularFile(target, O_RDONLY).fd : -1;
    struct Closing {
        int fd;
        ~Closing() {
            if (fd >= 0) ::close(fd);
        }
    } closing{in};
    bool same = in >= 0;
    off_t at = 0;
    std::vector<char> buffer;
    make([&](std::string_view piece) {
        file->Write(piece);
        if (same) {
            buffer.resize(piece.size());
            size_t got = 0;
            while (got < piece.size()) {
                const ssize_t n = ::pread(in, buffer.data() + got, piece.size() - got, at + static_cast<off_t>(got));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
            same = got == piece.size() && std::string_view(buffer.data(), got) == piece;
        }
        at += static_cast<off_t>(piece.size());
    });
    if (same && at == status.st_size) return nullptr;
    return file;
}

}  // namespace

int RemoveStaleTemporaryFiles(const std::string& directory) {
    DIR* dir = ::opendir(NativePath(directory).c_str());
    if (!dir) return 0;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t writer = WriterOfTemporaryName(entry->d_name);
        if (writer > 0 && writer != ::getpid() && !ProcessRuns(writer)) stale.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : stale)
        if (::unlink((NativePath(directory) + "/" + name).c_str()) == 0) ++removed;
    return removed;
}

ReplacementFile::ReplacementFile(const std::string& target, mode_t createMode)
    : target_(target), fd_(CreateTemporaryBeside(target, createMode, path_)) {}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
}

void ReplacementFile::Write(std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd_, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno();
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
}

void ReplacementFile::SetMode(mode_t mode) {
    if (::fchmod(fd_, mode) != 0) ThrowErrno();
}

void ReplacementFile::SetTimes(const timespec& accessed, const timespec& modified) {
    const timespec times[2] = {accessed, modified};
    if (::futimens(fd_, times) != 0) ThrowErrno();
}

void ReplacementFile::Flush() {
    if (::fsync(fd_) != 0) ThrowErrno();
}

void ReplacementFile::Commit(bool flush) {
    if (flush && ::fsync(fd_) != 0) ThrowErrno();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowErrno();
    if (::rename(path_.c_str(), target_.c_str()) != 0) ThrowErrno();
    committed_ = true;
}

std::string ReplacementFile::CommitKeepingReplaced() {
    std::string kept;
    struct stat existing {};
    if (::lstat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        // A second name, taken as a temporary file's: one a killed process
        // left is a stale temporary file like any other.
        for (int attempt = 0; attempt < 100 && kept.empty(); ++attempt) {
            std::string name = TemporaryName(target_, temporaryCounter++);
            if (::link(target_.c_str(), name.c_str()) == 0)
                kept = std::move(name);
            else if (errno != EEXIST)
                break;
        }
    }
    try {
        Commit(false);
    } catch (...) {
        if (!kept.empty()) ::unlink(kept.c_str());
        throw;
    }
    return kept;
}

std::string ReadFileBytes(std::string_view fileName) {
    const std::string shown(fileName);
    NoteBuildFile(BuildFileUse::Read, fileName);
    const RegularFileOpening opening = OpenRegularFile(NativePath(fileName), O_RDONLY);
    if (!opening) throw EFileError("Cannot open file \"" + shown + "\". " + opening.Problem());
    const int fd = opening.fd;
    // Read in place at the size the file has (a file that grows meanwhile is
    // read on to its end): a large file is neither copied nor grown into
    // fresh memory piece by piece.
    struct stat status {};
    const size_t expected = ::fstat(fd, &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
    std::string data(expected + 1, '\0');
    size_t filled = 0;
    for (;;) {
        if (filled == data.size()) data.resize(data.size() + std::max<size_t>(65536, data.size() / 2));
        const ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw EFileError("Cannot read file \"" + shown + "\". " + std::strerror(error));
        }
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(filled);
    return data;
}

namespace {

enum class WriteKind { Durable, Generated };

// Writes the data to the descriptor of target from where it stands (error:
// a failure before, or 0) and closes it; a failed write removes target
// rather than leave part of it, and raises.
void WriteAllAndClose(int fd, const std::string& target, std::string_view data, int error = 0) {
    while (!data.empty() && error == 0) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written >= 0)
            data.remove_prefix(static_cast<size_t>(written));
        else if (errno != EINTR)
            error = errno;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(target.c_str());
        throw std::system_error(error, std::generic_category());
    }
}

// Writes generated output that has no file yet straight under its name:
// there is nothing to keep whole, and a build's thousands of new pages cost
// half again as much through a temporary name each. False when the name
// exists after all; a failed write leaves no file behind.
bool WriteNewFile(const std::string& target, std::string_view data) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        throw std::system_error(errno, std::generic_category());
    }
    WriteAllAndClose(fd, target, data);
    return true;
}

// Writes data over the regular file's bytes; false when it is no longer a
// regular file of one name (the caller then replaces it). A failed write
// removes the file rather than leave part of it.
bool OverwriteFile(const std::string& target, std::string_view data) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) {
        ::close(fd);
        return false;
    }
    // Cut to the new length (when shorter) rather than to nothing: a file
    // cut to nothing and written again is flushed to the disk when closed
    // (ext4 guards a rewrite that way), which for a rebuild's thousands of
    // changed pages costs more than writing them.
    const bool shorter = static_cast<size_t>(status.st_size) > data.size();
    WriteAllAndClose(fd, target, data,
                     !shorter || ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 ? 0 : errno);
    return true;
}

void ReplaceFile(const std::string& fileName, std::string_view data, std::optional<mode_t> mode, WriteKind kind,
                 bool note = true) {
    const std::string target = NativePath(fileName);
    CheckFileInsideWriteBoundary(target);
    if (note) NoteBuildFile(BuildFileUse::Written, target);
    // The write was noted before its bytes reached the disk (on another
    // thread too, for a background writer's): a look-up kept in between,
    // "not there" say, is dropped once they have, or the write failed.
    struct NotedAgain {
        const std::string& target;
        ~NotedAgain() { DirectoryListingCache::NoteWritten(target); }
    } notedAgain{target};
    try {
        if (target.empty()) throw std::system_error(ENOENT, std::generic_category());
        // Most generated files are new: made at once, without a look at the
        // name first (the look waits on the directory's writers too). A
        // name that exists, a symbolic link included, goes the long way.
        if (kind == WriteKind::Generated && !mode && WriteNewFile(target, data)) return;
        const FileInPlace inPlace = LookAtFileInPlace(target, data, mode);
        if (inPlace.holdsData) return;
        const bool exists = inPlace.exists;
        const struct stat& existing = inPlace.status;
        const std::optional<mode_t> finalMode = inPlace.finalMode;
        // Generated output changed since the last build is written over in
        // place: a name replaced through a temporary file takes the
        // directory's lock twice, and a rebuild's threads replacing
        // thousands of pages in one folder wait on each other for it. A file
        // with another name (a hard link) is replaced, so the other stays.
        if (kind == WriteKind::Generated && !mode && exists && S_ISREG(existing.st_mode) && existing.st_nlink == 1 &&
            OverwriteFile(target, data))
            return;
        ReplacementFile file(target, mode ? *mode : 0666);
        if (finalMode) file.SetMode(*finalMode);
        file.Write(data);
        file.Commit(kind == WriteKind::Durable);
    } catch (const std::system_error& e) {
        throw EFileError("Cannot write file \"" + fileName + "\". " + std::strerror(e.code().value()));
    }
}

}  // namespace

PreparedReplacement::PreparedReplacement(const std::string& fileName, std::string_view data,
                                         std::optional<mode_t> mode)
    : fileName_(fileName), target_(NativePath(fileName)) {
    Prepare([&]() -> std::unique_ptr<ReplacementFile> {
        // As in ReplaceFile: a symbolic link in the file's place is replaced,
        // a regular file keeps its mode, and one that holds the bytes stays.
        const FileInPlace inPlace = LookAtFileInPlace(target_, data, mode);
        if (inPlace.holdsData) return nullptr;
        auto file = std::make_unique<ReplacementFile>(target_, mode ? *mode : 0666);
        if (inPlace.finalMode) file->SetMode(*inPlace.finalMode);
        file->Write(data);
        return file;
    });
}

PreparedReplacement::PreparedReplacement(const std::string& fileName, const PieceMaker& make)
    : fileName_(fileName), target_(NativePath(fileName)) {
    Prepare([&] { return WritePiecesBeside(target_, make); });
}

void PreparedReplacement::Prepare(const std::function<std::unique_ptr<ReplacementFile>()>& write) {
    CheckFileInsideWriteBoundary(target_);
    NoteBuildFile(BuildFileUse::Written, target_);
    try {
        if (target_.empty()) throw std::system_error(ENOENT, std::generic_category());
        std::unique_ptr<ReplacementFile> file = write();
        if (file) file->Flush();
        file_ = std::move(file);
    } catch (const std::system_error& e) {
        DirectoryListingCache::NoteWritten(target_);
        throw EFileError("Cannot write file \"" + fileName_ + "\". " + std::strerror(e.code().value()));
    }
}

PreparedReplacement::~PreparedReplacement() = default;

void PreparedReplacement::Replace() {
    // A look-up kept since the write was noted is dropped once it is done.
    struct NotedAgain {
        const std::string& target;
        ~NotedAgain() { DirectoryListingCache::NoteWritten(target); }
    } notedAgain{target_};
    if (!file_) return;
    try {
        std::exchange(file_, nullptr)->Commit(false);
    } catch (const std::system_error& e) {
        throw EFileError("Cannot write file \"" + fileName_ + "\". " + std::strerror(e.code().value()));
    }
}

void WriteFileAtomically(const std::string& fileName, std::string_view data, std::optional<mode_t> mode) {
    ReplaceFile(fileName, data, mode, WriteKind::Durable);
}

void WriteFileAtomicallyInPieces(const std::string& fileName, const PieceMaker& make) {
    PreparedReplacement(fileName, make).Replace();
}

void WriteGeneratedFile(const std::string& fileName, std::string_view data) {
    ReplaceFile(fileName, data, std::nullopt, WriteKind::Generated);
}

void WriteGeneratedFileAlreadyNoted(const std::string& fileName, std::string_view data) {
    ReplaceFile(fileName, data, std::nullopt, WriteKind::Generated, false);
}

}  // namespace vessaro
