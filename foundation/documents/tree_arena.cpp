// The arenas of parsed document trees.

#include "foundation/documents/tree_arena.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VESSARO_TREE_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESSARO_TREE_ARENA_ASAN 1
#endif
#endif

#ifdef VESSARO_TREE_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace vessaro {

namespace {

// Before each block: the arena it came from (nil: the heap), and under the
// sanitizer its size, to poison it when freed.
struct BlockHeader {
    TreeArena* arena;
#ifdef VESSARO_TREE_ARENA_ASAN
    std::size_t bytes;
#endif
};
constexpr std::size_t kAlign = alignof(void*);
constexpr std::size_t kHeader = (sizeof(BlockHeader) + kAlign - 1) & ~(kAlign - 1);

// The arena's first chunk is small (a parse of a few elements stays
// small), the others of one size: a tree's last chunk is never far from
// full. A block larger than a quarter of a chunk (a long child list) gets a
// chunk of its own.
constexpr std::size_t kFirstChunk = 4 * 1024;
constexpr std::size_t kChunk = 32 * 1024;

std::atomic<std::size_t> liveArenas{0};
thread_local TreeArena* openArena = nullptr;

std::size_t Aligned(std::size_t bytes) { return (bytes + kAlign - 1) & ~(kAlign - 1); }

void Poison([[maybe_unused]] const void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef VESSARO_TREE_ARENA_ASAN
    ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}

void Unpoison([[maybe_unused]] const void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef VESSARO_TREE_ARENA_ASAN
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

}  // namespace

class TreeArena {
public:
    TreeArena() { liveArenas.fetch_add(1, std::memory_order_relaxed); }
    ~TreeArena() {
        while (chunks_) {
            Chunk* chunk = chunks_;
            chunks_ = chunk->next;
            Unpoison(chunk, sizeof(Chunk) + chunk->bytes);
            std::free(chunk);
        }
        liveArenas.fetch_sub(1, std::memory_order_relaxed);
    }

    // A block of need bytes (header included), from the calling thread.
    char* Carve(std::size_t need) {
        if (need > static_cast<std::size_t>(end_ - next_)) {
            if (need > kChunk / 4) return NewChunk(need);
            NewChunk(chunks_ ? kChunk : kFirstChunk);
            next_ = reinterpret_cast<char*>(chunks_ + 1);
            end_ = next_ + chunks_->bytes;
        }
        char* block = next_;
        next_ += need;
        return block;
    }

    // A block carved, counted by the thread of the open scope alone.
    void Hold() { ++carved_; }
    // Frees the arena with its last block.
    void Let() {
        if (live_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    // The scope ends: the blocks carved join the count, the scope leaves it.
    void Close() {
        const std::size_t scope = kScope - carved_;
        if (live_.fetch_sub(scope, std::memory_order_acq_rel) == scope) delete this;
    }

private:
    struct Chunk {
        Chunk* next;
        std::size_t bytes;
    };
    static_assert(sizeof(Chunk) % kAlign == 0);

    // A chunk of bytes, first in the list; the chunk that is carved stays
    // the one in next_ and end_.
    char* NewChunk(std::size_t bytes) {
        void* memory = std::malloc(sizeof(Chunk) + bytes);
        if (!memory) throw std::bad_alloc();
        auto* chunk = static_cast<Chunk*>(memory);
        chunk->next = chunks_;
        chunk->bytes = bytes;
        chunks_ = chunk;
        Poison(chunk + 1, bytes);
        return reinterpret_cast<char*>(chunk + 1);
    }

    // While the scope is open, a count far above any number of blocks less
    // the blocks freed; then the blocks not freed. Carving counts on the
    // scope's thread without a locked instruction, and the count never
    // reaches zero while blocks may still be carved.
    static constexpr std::size_t kScope = std::size_t{1} << 62;
    std::atomic<std::size_t> live_{kScope};
    std::size_t carved_ = 0;
    Chunk* chunks_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

TreeArenaScope::TreeArenaScope() : arena_(new TreeArena), outer_(openArena) { openArena = arena_; }

TreeArenaScope::~TreeArenaScope() {
    openArena = outer_;
    arena_->Close();
}

void* AllocateTreeBlock(std::size_t bytes) {
    const std::size_t need = Aligned(kHeader + bytes);
    TreeArena* arena = openArena;
    char* block = arena ? arena->Carve(need) : static_cast<char*>(::operator new(need));
    Unpoison(block, need);
    auto* header = reinterpret_cast<BlockHeader*>(block);
    header->arena = arena;
#ifdef VESSARO_TREE_ARENA_ASAN
    header->bytes = need;
#endif
    if (arena) arena->Hold();
    return block + kHeader;
}

void FreeTreeBlock(void* block) noexcept {
    if (!block) return;
    char* start = static_cast<char*>(block) - kHeader;
    TreeArena* arena = reinterpret_cast<BlockHeader*>(start)->arena;
    if (!arena) {
        ::operator delete(start);
        return;
    }
#ifdef VESSARO_TREE_ARENA_ASAN
    Poison(start, reinterpret_cast<BlockHeader*>(start)->bytes);
#endif
    arena->Let();
}

std::size_t LiveTreeArenas() { return liveArenas.load(std::memory_order_relaxed); }

}  // namespace vessaro
