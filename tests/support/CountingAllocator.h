#pragma once

// Replaces the global operator new and delete of the test program that includes this, to count
// its allocations. Include it from exactly one source file of a program of its own: the
// replacement turns off AddressSanitizer's check of mismatched new and delete for the whole
// program, so other tests keep that check in their own programs.

#include <atomic>
#include <cstdlib>
#include <new>

namespace shoal::support {
namespace detail {
inline std::atomic<long>& Allocations() {
    static std::atomic<long> count{0};
    return count;
}
}  // namespace detail

// Every allocation through operator new so far, on any thread.
inline long AllocationsSoFar() {
    return detail::Allocations().load();
}

}  // namespace shoal::support

// The replacements below pair malloc with free; GCC, seeing the replaced operators inlined into
// the library's new and delete expressions, takes the pair for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Counts every allocation of this test program. All the plain forms are replaced together, so a
// sanitizer never sees its own allocation freed by ours or the other way round.
namespace shoal::support::detail {
inline void* Allocate(std::size_t size) noexcept {
    shoal::support::detail::Allocations().fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
inline void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
}  // namespace shoal::support::detail

void* operator new(std::size_t size) {
    return shoal::support::detail::AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return shoal::support::detail::AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return shoal::support::detail::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return shoal::support::detail::Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
