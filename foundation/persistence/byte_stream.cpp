/*
 * Moves bytes between callers and a position within a block of memory, which MemoryStream owns and
 * can extend and ByteViewStream only looks at. Both keep the position between 0 and the size,
 * which is what lets Read and Write index from it directly.
 */
#include "foundation/persistence/byte_stream.h"

#include <algorithm>
#include <cstring>

#include "foundation/base/errors.h"

namespace vessaro {

// A negative count reads nothing, and one past the end is cut to what is left.
std::int64_t MemoryStream::Read(void* buffer, std::int64_t count) {
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, BytesLeft());
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

// Overwrites in place and grows only for the part past the end: 4 bytes written at position 8 of
// 10 give a size of 12.
void MemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0) return;
    const size_t end = static_cast<size_t>(position_ + count);
    if (end > bytes_.size()) bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
    position_ += count;
}

void MemoryStream::SetPosition(std::int64_t position) { position_ = std::clamp<std::int64_t>(position, 0, GetSize()); }

void MemoryStream::SetBytes(std::string_view bytes) {
    bytes_.assign(bytes);
    position_ = 0;
}

std::int64_t ByteViewStream::Read(void* buffer, std::int64_t count) {
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, BytesLeft());
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

void ByteViewStream::Write(const void*, std::int64_t) {
    RaiseAssertionFailed("ByteViewStream", __LINE__, "Write called on a read-only stream");
}

void ByteViewStream::SetPosition(std::int64_t position) {
    position_ = std::clamp<std::int64_t>(position, 0, GetSize());
}

}  // namespace vessaro
