#pragma once
// Where the nodes of a parsed document tree live: while a TreeArenaScope is
// open on a thread, the nodes, attributes and child lists made there are
// carved from a few large blocks of one arena instead of one heap block
// each, and the arena's blocks go back at once when the last of them is
// freed. A parse makes tens of thousands of small blocks and the tree is
// freed whole, often on another thread: carving them spares malloc and free
// most of that work, and the heap the scattered blocks of many trees.
//
// Each block carries the arena it came from (nil: the heap), so nodes may
// move between trees, outlive the scope and be freed on any thread. Under
// the address sanitizer a freed block is poisoned, so a use after free is
// still reported.

#include <cstddef>
#include <new>

namespace vessaro {

class TreeArena;

// Opens an arena for the calling thread until the scope ends; scopes nest.
class TreeArenaScope {
public:
    TreeArenaScope();
    ~TreeArenaScope();
    TreeArenaScope(const TreeArenaScope&) = delete;
    TreeArenaScope& operator=(const TreeArenaScope&) = delete;

private:
    TreeArena* arena_;
    TreeArena* outer_;
};

// A block of the calling thread's open arena, or of the heap when none is
// open; aligned for pointers. Freed with FreeTreeBlock, on any thread.
void* AllocateTreeBlock(std::size_t bytes);
void FreeTreeBlock(void* block) noexcept;
// The number of arenas alive in the process (tests).
std::size_t LiveTreeArenas();

// For the classes of tree nodes: their objects come from the open arena.
struct TreeAllocated {
    static void* operator new(std::size_t bytes) { return AllocateTreeBlock(bytes); }
    static void operator delete(void* block) noexcept { FreeTreeBlock(block); }
};

// For the lists of a tree node.
template <typename T>
struct TreeAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(void*), "tree blocks are aligned for pointers");
    TreeAllocator() = default;
    template <typename U>
    TreeAllocator(const TreeAllocator<U>&) {}
    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateTreeBlock(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t) noexcept { FreeTreeBlock(block); }
    template <typename U>
    bool operator==(const TreeAllocator<U>&) const {
        return true;
    }
};

}  // namespace vessaro
