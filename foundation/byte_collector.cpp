/*
 * Collects output in a chain of fixed-size chunks, so growing never moves bytes already written.
 * current_ and position_ mark where the next byte goes, and fullChunks_ counts the chunks before
 * that one; size, text and file output are all derived from these. Writing moves the mark along
 * the chain, and Reset puts it back to the start while keeping the chunks for reuse. Saving goes
 * through a temporary file that is renamed over the target. The indenting variant adds a prefix
 * that grows and shrinks with the level.
 */
#include "foundation/byte_collector.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "foundation/errors.h"
#include "foundation/ui_host.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1ByteCollectorImpl";
// Sizes are handed out as 32-bit signed numbers, so the content may not grow past 2147483647
// bytes.
constexpr std::int64_t kMaxSize = std::numeric_limits<std::int32_t>::max();

// The message is built from errno, so the failing call's value must still be in it here.
[[noreturn]] void RaiseFileError(const std::string& fileName) {
    throw EFileError("Failed to open or create file " + fileName + "\r\n\r\n" + std::strerror(errno));
}

// With ask set, any answer but Yes ends the save before anything is created. A bare file name has
// no parent path and needs no directory.
void CreateDirectoryForFile(const std::filesystem::path& file, bool ask, const std::string& reason) {
    const std::filesystem::path dir = file.parent_path();
    std::error_code ec;
    if (dir.empty() || std::filesystem::exists(dir, ec)) return;
    if (ask && UIHost().MessageBox(TqsDialogKind::Confirmation,
                                   "Do you want to create the directory:\r\n" + dir.string() + "?" +
                                       "\r\n\r\n" + reason,
                                   TqsDialogButtons::YesNoCancel) != TqsDialogResult::Yes)
        AbortSilently();
    std::filesystem::create_directories(dir, ec);
    if (ec)
        RaiseUnknownError("L1CreateDirectoryIfNotExists",
                          "Couldn't create directory: " + dir.string() + "." + "\r\n\r\n" + ec.message() + ".");
}

// A new file beside the target that no one else uses; its name is returned.
int CreateTemporaryBeside(const std::filesystem::path& target, std::string& tempName) {
    // Only a name already taken leads to another attempt; any other failure goes back to the
    // caller as a negative descriptor.
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path temp = target;
        // The name stays in the target's directory, so the later rename does not cross file
        // systems. For out.htm in process 42 the first try is .out.htm.tmp42-0.
        temp.replace_filename("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                              std::to_string(attempt));
        tempName = temp.string();
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// write may take fewer bytes than asked or be interrupted by a signal, so this goes on from where
// the last call stopped.
bool WriteAll(int fd, const char* data, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(fd, data, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

TqsByteCollectorImpl::TqsByteCollectorImpl()
    : first_(std::make_unique_for_overwrite<Chunk>()), current_(first_.get()) {}

TqsByteCollectorImpl::~TqsByteCollectorImpl() {
    // Unlinked one by one: a long chain must not recurse through its destructors.
    if (first_) FreeChunksAfter(first_.get());
}

// Each assignment takes the next link out before the old chunk is freed, so that chunk dies with
// an empty link. The chunk passed in stays; current_ may point at a freed one until it is set
// again.
void TqsByteCollectorImpl::FreeChunksAfter(Chunk* chunk) {
    std::unique_ptr<Chunk> rest = std::move(chunk->next);
    while (rest) rest = std::move(rest->next);
}

std::int32_t TqsByteCollectorImpl::GetSize() const { return fullChunks_ * kChunkSize + position_; }

// Counts the whole chain, including chunks after current_ that Reset left for reuse.
int TqsByteCollectorImpl::ChunkCount() const {
    int count = 0;
    for (const Chunk* chunk = first_.get(); chunk; chunk = chunk->next.get()) ++count;
    return count;
}

void TqsByteCollectorImpl::WriteBuffer(const void* buffer, std::size_t count) {
    if (count == 0) return;
    QS_ASSERT(current_, kUnit);
    // Compared by subtraction, since adding count to the size could overflow.
    if (count > static_cast<std::uint64_t>(kMaxSize - GetSize())) throw Exception("Integer overflow");
    const char* source = static_cast<const char*>(buffer);
    const std::size_t room = static_cast<std::size_t>(kChunkSize - position_);
    // An exact fit stays in this chunk, so position_ can equal kChunkSize. The chunk counts as
    // full only when a further byte arrives, and GetSize gives the same sum either way.
    if (count <= room) {
        std::memcpy(current_->data + position_, source, count);
        position_ += static_cast<std::int32_t>(count);
        return;
    }
    std::memcpy(current_->data + position_, source, room);
    source += room;
    std::size_t remaining = count - room;
    while (remaining > 0) {
        ++fullChunks_;
        // After a Reset the next chunk may still be there, and its old content is simply
        // overwritten.
        if (!current_->next) current_->next = std::make_unique_for_overwrite<Chunk>();
        current_ = current_->next.get();
        const std::size_t piece = std::min<std::size_t>(remaining, kChunkSize);
        std::memcpy(current_->data, source, piece);
        position_ = static_cast<std::int32_t>(piece);
        source += piece;
        remaining -= piece;
    }
}

void TqsByteCollectorImpl::WriteString(std::string_view text) { WriteBuffer(text.data(), text.size()); }

// Walks only the written part: the full chunks, then position_ bytes of the current one. Chunks
// left over behind it are not visited.
template <class Emit>
void TqsByteCollectorImpl::ForEachPiece(Emit emit) const {
    const Chunk* chunk = first_.get();
    for (std::int32_t i = 0; i < fullChunks_; ++i) {
        QS_ASSERT(chunk, kUnit);
        emit(chunk->data, kChunkSize);
        chunk = chunk->next.get();
    }
    QS_ASSERT(chunk, kUnit);
    if (position_ > 0) emit(chunk->data, position_);
}

std::string TqsByteCollectorImpl::GetText() const {
    std::string text;
    text.reserve(static_cast<std::size_t>(GetSize()));
    ForEachPiece([&](const char* data, std::int32_t count) { text.append(data, static_cast<std::size_t>(count)); });
    return text;
}

// An empty collector returns at once: no file is created and an existing one is left as it is.
void TqsByteCollectorImpl::SaveToFile(const std::string& fileName, bool ask) {
    if (GetSize() == 0) return;
    const std::filesystem::path target(fileName);
    CreateDirectoryForFile(target, ask, "Necessary to save the file: " + fileName);

    std::string tempName;
    const int fd = CreateTemporaryBeside(target, tempName);
    if (fd < 0) RaiseFileError(fileName);
    struct stat existing;
    // The rename puts a new file in the old one's place, so the old permissions are carried over
    // first.
    if (::stat(fileName.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
    bool ok = true;
    ForEachPiece([&](const char* data, std::int32_t count) {
        ok = ok && WriteAll(fd, data, static_cast<std::size_t>(count));
    });
    // close stands on the left so that it runs after a failed write too; it can itself report a
    // write error.
    ok = (::close(fd) == 0) && ok;
    // The rename happens only once everything is written, so a failed save leaves the old target
    // in place.
    if (!ok || std::rename(tempName.c_str(), fileName.c_str()) != 0) {
        // unlink may change errno, which RaiseFileError still needs.
        const int error = errno;
        ::unlink(tempName.c_str());
        errno = error;
        RaiseFileError(fileName);
    }
}

// Unlike Reset alone, this gives the memory back, down to the first chunk. Reset must follow, as
// current_ may point at a chunk just freed.
void TqsByteCollectorImpl::Clear() {
    QS_ASSERT(first_, kUnit);
    FreeChunksAfter(first_.get());
    Reset();
}

void TqsByteCollectorImpl::Reset() {
    current_ = first_.get();
    fullChunks_ = 0;
    position_ = 0;
}

void TqsByteCollectorWithIndentHandling::Reset() {
    TqsByteCollectorImpl::Reset();
    indentLevel_ = 0;
    indentString_.clear();
}

void TqsByteCollectorWithIndentHandling::Indent() {
    ++indentLevel_;
    indentString_ += indentUnit_;
}

// One call too many leaves level 0 with an empty prefix. The min keeps the size from wrapping
// around when the unit is longer than the prefix left.
void TqsByteCollectorWithIndentHandling::Unindent() {
    if (--indentLevel_ < 0) {
        indentLevel_ = 0;
        indentString_.clear();
    } else {
        indentString_.resize(indentString_.size() - std::min(indentString_.size(), indentUnit_.size()));
    }
}

// Only the start of the text gets the prefix; line breaks inside it are not indented.
void TqsByteCollectorWithIndentHandling::WriteIndented(std::string_view text) {
    WriteString(indentString_);
    WriteString(text);
}

void TqsByteCollectorWithIndentHandling::WriteIndentedLine(std::string_view text) {
    WriteIndented(text);
    WriteString("\r\n");
}

}  // namespace vessaro
