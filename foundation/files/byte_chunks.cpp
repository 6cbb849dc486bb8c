/*
 * Collects bytes by filling one chunk after another and joins them only when the text is wanted.
 * The end of the content is given by the current chunk, the number of full chunks before it and
 * the offset inside it. Write, TrimTrailing and Reset must move these three together, because Size
 * and Text rely on them. Saving goes through Text, so the whole content is held a second time
 * while the file is written.
 */
#include "foundation/files/byte_chunks.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/files/file_io.h"
#include "foundation/base/errors.h"
#include "foundation/files/files.h"

namespace vessaro {

namespace {

constexpr std::int64_t kMaxSize = std::numeric_limits<std::int32_t>::max();

}  // namespace

ByteChunkChain::ByteChunkChain(const char* unit)
    : unit_(unit), first_(std::make_unique_for_overwrite<Chunk>()), current_(first_.get()) {}

ByteChunkChain::~ByteChunkChain() { FreeChunksAfter(first_.get()); }

// Keeps the given chunk and frees those behind it. current_ may point at one of them, so a caller
// that goes on using the chain must Reset it.
void ByteChunkChain::FreeChunksAfter(Chunk* chunk) {
    // Unlinked one by one: a long chain must not recurse through its destructors.
    std::unique_ptr<Chunk> rest = std::move(chunk->next);
    while (rest) rest = std::move(rest->next);
}

int ByteChunkChain::ChunkCount() const {
    int count = 0;
    for (const Chunk* chunk = first_.get(); chunk; chunk = chunk->next.get()) ++count;
    return count;
}

void ByteChunkChain::Write(const void* buffer, std::size_t count) {
    if (count == 0) return;
    QS_ASSERT(current_, unit_);
    // Subtracting from the limit can't overflow as adding to the size could: at size 2147483640, 7
    // bytes still fit and 8 raise. Nothing has been copied yet, so the content stays as it was.
    if (count > static_cast<std::uint64_t>(kMaxSize - Size())) throw Exception("Integer overflow");
    const char* source = static_cast<const char*>(buffer);
    const std::size_t room = static_cast<std::size_t>(kChunkSize - position_);
    // An exact fit ends here with position_ at 8192; the next chunk is taken only when another
    // byte comes.
    if (count <= room) {
        std::memcpy(current_->data + position_, source, count);
        position_ += static_cast<std::int32_t>(count);
        return;
    }
    std::memcpy(current_->data + position_, source, room);
    source += room;
    std::size_t remaining = count - room;
    // For example, 20000 bytes written at position 8000 are split into 192, 8192, 8192 and 3424,
    // which adds 3 to fullChunks_.
    while (remaining > 0) {
        ++fullChunks_;
        // A chunk kept by Reset is used again before a new one is allocated.
        if (!current_->next) {
            current_->next = std::make_unique_for_overwrite<Chunk>();
            current_->next->previous = current_;
        }
        current_ = current_->next.get();
        const std::size_t piece = std::min<std::size_t>(remaining, kChunkSize);
        std::memcpy(current_->data, source, piece);
        position_ = static_cast<std::int32_t>(piece);
        source += piece;
        remaining -= piece;
    }
}

std::string ByteChunkChain::Text() const {
    std::string text;
    text.reserve(static_cast<std::size_t>(Size()));
    const Chunk* chunk = first_.get();
    // Counts full chunks instead of following the chain to its end, since chunks past the current
    // one may hold old bytes.
    for (std::int32_t i = 0; i < fullChunks_; ++i) {
        QS_ASSERT(chunk, unit_);
        text.append(chunk->data, kChunkSize);
        chunk = chunk->next.get();
    }
    QS_ASSERT(chunk, unit_);
    text.append(chunk->data, static_cast<std::size_t>(position_));
    return text;
}

std::int32_t ByteChunkChain::TrimTrailing(const TCharSet& chars) {
    std::int32_t removed = 0;
    for (;;) {
        while (position_ > 0 && chars.Contains(current_->data[position_ - 1])) {
            --position_;
            ++removed;
        }
        // Stepping back only when the previous chunk's last byte goes too keeps
        // a writer stopped at a boundary at position 0 of the later chunk.
        if (position_ > 0 || !current_->previous || !chars.Contains(current_->previous->data[kChunkSize - 1]))
            return removed;
        // The size is unchanged by this step: one full chunk plus 0 becomes no full chunk plus
        // 8192. The next round then removes the matching byte.
        current_ = current_->previous;
        position_ = kChunkSize;
        --fullChunks_;
    }
}

void ByteChunkChain::Reset() {
    current_ = first_.get();
    fullChunks_ = 0;
    position_ = 0;
}

void ByteChunkChain::Clear() {
    QS_ASSERT(first_, unit_);
    FreeChunksAfter(first_.get());
    Reset();
}

void ByteChunkChain::SaveToFile(const std::string& fileName, bool ask) const {
    if (Size() == 0) return;
    CreateDirectoryForFile(fileName, ask, "Necessary to save the file: " + fileName);
    WriteFileAtomically(fileName, Text());
}

}  // namespace vessaro
