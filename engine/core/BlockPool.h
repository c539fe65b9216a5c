#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace shoal::engine {

// Recycles the memory of short-lived blocks of the same few sizes (routine frames and their
// states): freed blocks wait in per-thread lists by size class and are handed out again, so
// starting a routine in steady play costs no heap allocation. Large blocks, and every block in
// sanitizer builds (so that the sanitizers see each free), go straight to the heap.
class BlockPool {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
    // Blocks a pooling build would have served from its lists but this one (a sanitizer build)
    // took from the heap: what an allocation count there should leave out.
    static std::uint64_t UnpooledSoFar();
};

// A standard allocator over BlockPool, for allocate_shared.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        return static_cast<T*>(BlockPool::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        BlockPool::Free(block, count * sizeof(T));
    }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace shoal::engine
