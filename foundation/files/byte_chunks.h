#pragma once
// The chain of fixed 8192-byte chunks behind both byte-writer families
// (collectors and counted writers). Appending never moves written bytes;
// chunks past the current one are kept for reuse after Reset.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/char_set.h"

namespace vessaro {

class ByteChunkChain {
public:
    static constexpr std::int32_t kChunkSize = 8192;

    // unit names the owner in assertion failures.
    explicit ByteChunkChain(const char* unit);
    ~ByteChunkChain();
    ByteChunkChain(const ByteChunkChain&) = delete;
    ByteChunkChain& operator=(const ByteChunkChain&) = delete;

    std::int32_t Size() const { return fullChunks_ * kChunkSize + position_; }
    // Bytes used in the current chunk (0 to 8192).
    std::int32_t Position() const { return position_; }
    // Completely filled chunks before the current one.
    std::int32_t FullChunkCount() const { return fullChunks_; }
    // Chunks allocated, used or kept from before a Reset.
    int ChunkCount() const;

    // Raises "Integer overflow" when the size would pass 2 GB minus one byte.
    void Write(const void* buffer, std::size_t count);
    std::string Text() const;
    // Removes the trailing bytes that belong to the set, across chunks;
    // returns how many went.
    std::int32_t TrimTrailing(const TCharSet& chars);
    void Reset();
    // Frees every chunk after the first, then Reset.
    void Clear();

    // Nothing written: no file is created or changed. Otherwise a missing
    // directory is created (asking first when ask is set; a refusal stops
    // silently) and the file is replaced through a temporary file.
    void SaveToFile(const std::string& fileName, bool ask) const;

private:
    struct Chunk {
        char data[kChunkSize];
        Chunk* previous = nullptr;
        std::unique_ptr<Chunk> next;
    };

    void FreeChunksAfter(Chunk* chunk);

    const char* unit_;
    std::unique_ptr<Chunk> first_;
    Chunk* current_ = nullptr;
    std::int32_t fullChunks_ = 0;
    std::int32_t position_ = 0;
};

}  // namespace vessaro
