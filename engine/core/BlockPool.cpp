/*
 * Serves small blocks from linked free lists, one per size class in each thread, and turns to the
 * heap when a list is empty. Free must be given the size passed to Allocate, because the class is
 * computed again from it. A block freed on another thread joins that thread's list.
 */
#include "engine/core/BlockPool.h"

#include <array>
#include <atomic>

namespace shoal::engine {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // blocks up to 2 KiB

struct FreeBlock {
    // Stored in the freed block's own memory, so the lists need no extra nodes.
    FreeBlock* next;
};

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};

    ~FreeLists() {
        for (FreeBlock*& head : heads) {
            while (head != nullptr) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local FreeLists lists;
std::atomic<std::uint64_t> unpooled{0};

std::size_t ClassOf(std::size_t size) {
    // Sizes 1 to 64 give class 0, 65 gives 1 and 2048 gives 31. Size 0 wraps to a huge value, so
    // it never indexes a list.
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    std::size_t sizeClass = ClassOf(size);
    if (!kPooling && size != 0 && sizeClass < kClasses) {
        unpooled.fetch_add(1, std::memory_order_relaxed);
    }
    if (!kPooling || size == 0 || sizeClass >= kClasses) {
        return ::operator new(size);
    }
    if (FreeBlock* block = lists.heads[sizeClass]) {
        lists.heads[sizeClass] = block->next;
        return block;
    }
    // Takes the whole class size, since the block may later serve a larger request of that class:
    // 70 bytes takes 128.
    return ::operator new((sizeClass + 1) * kGranule);
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    std::size_t sizeClass = ClassOf(size);
    if (!kPooling || size == 0 || sizeClass >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = freed;
}

std::uint64_t BlockPool::UnpooledSoFar() {
    return unpooled.load(std::memory_order_relaxed);
}

}  // namespace shoal::engine
