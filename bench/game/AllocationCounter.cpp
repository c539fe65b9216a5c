/*
 * Replaces the program's operator new and delete, so that allocations made through them on any
 * thread pass through one process-wide count. Start opens the count and Stop closes it and returns
 * the total. When asked, Start also has the call stack of each allocation kept in a fixed buffer,
 * which TakeSites groups by function names and then empties. Start resets the total but not the
 * buffer, so stacks pile up over several runs until TakeSites is called. Memory taken with malloc
 * directly is not counted.
 */
#include "bench/game/AllocationCounter.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>

namespace shoal::bench {
namespace {

// The counter's own frames use up part of these 16, so the callers' part of a stack is shorter.
constexpr int StackDepth = 16;
// 65,536 stacks. Allocations beyond that still count, but leave no stack.
constexpr std::size_t MaxRecords = 1 << 16;

struct Record {
    std::array<void*, StackDepth> frames{};
    int depth = 0;
};

std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};
bool recordSites = false;
// Preallocated, so recording an allocation allocates nothing itself.
std::array<Record, MaxRecords>* records = nullptr;
// A plain number without a lock, so record sites only while a single thread allocates.
std::size_t recordCount = 0;
// Set while a stack is being taken: should backtrace allocate, that allocation is counted but not
// recorded, which would otherwise recurse.
thread_local bool insideRecording = false;

void Count() {
    if (!counting.load(std::memory_order_relaxed)) {
        return;
    }
    // Relaxed order is enough, as only the total matters and no other data is published through
    // it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (recordSites && !insideRecording && recordCount < MaxRecords) {
        insideRecording = true;
        Record& record = (*records)[recordCount++];
        record.depth = backtrace(record.frames.data(), StackDepth);
        insideRecording = false;
    }
}

// malloc may answer a request for 0 bytes with null, which operator new must not return, so at
// least 1 byte is asked for.
void* Allocate(std::size_t size) {
    Count();
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    void* memory = nullptr;
    // posix_memalign demands at least the alignment of a pointer: where pointers take 8 bytes, a
    // request for 4 becomes 8.
    const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    if (posix_memalign(&memory, align, size == 0 ? 1 : size) != 0) {
        throw std::bad_alloc();
    }
    return memory;
}

std::string Describe(void* address) {
    char** symbols = backtrace_symbols(&address, 1);
    std::string text = symbols != nullptr ? symbols[0] : "?";
    // The text was copied above, and freeing null does nothing.
    std::free(symbols);
    // "binary(mangled+0x12) [0x...]": demangle the part between '(' and '+'.
    const auto open = text.find('(');
    const auto plus = text.find('+', open);
    // A frame without a name, such as "binary(+0x12)", has the plus right after the bracket and
    // keeps its whole text.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
        const std::string mangled = text.substr(open + 1, plus - open - 1);
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
        if (status == 0 && demangled) {
            return demangled.get();
        }
        // Names that are not mangled C++, such as main, fail to demangle and are returned as they
        // stand.
        return mangled;
    }
    return text;
}

}  // namespace

void AllocationCounter::Start(bool record) {
    if (record && records == nullptr) {
        // Allocated once and kept for later runs, before the total is reset, so it is not counted.
        records = new std::array<Record, MaxRecords>();
        // The first backtrace loads the unwinder, which may allocate: do it before counting.
        void* warm[1];
        backtrace(warm, 1);
    }
    recordSites = record;
    allocations.store(0);
    // Opened last, when the buffer, the setting and the total are ready.
    counting.store(true);
}

std::uint64_t AllocationCounter::Stop() {
    counting.store(false);
    return allocations.load();
}

// Call it after Stop: the maps and strings here allocate through the same operators and would add
// stacks to the buffer while it is read.
std::vector<AllocationCounter::Site> AllocationCounter::TakeSites(std::size_t framesPerSite) {
    std::map<void*, std::string> names;
    auto name = [&](void* address) -> const std::string& {
        auto it = names.find(address);
        if (it == names.end()) {
            // Addresses recur across stacks, so each is looked up once. References into a map stay
            // valid as it grows.
            it = names.emplace(address, Describe(address)).first;
        }
        return it->second;
    };
    // The counter and operator new are the innermost frames of every stack (inlined or not).
    auto isCounter = [](const std::string& frame) {
        return frame.find("operator new") != std::string::npos ||
               frame.find("shoal::bench::") != std::string::npos;
    };
    // Keyed by names without offsets, so two allocations in one named function with the same
    // callers share a site.
    std::map<std::vector<std::string>, std::uint64_t> byStack;
    for (std::size_t i = 0; i < recordCount; ++i) {
        const Record& record = (*records)[i];
        int first = 0;
        // Only the innermost run is skipped; benchmark frames further out stay in the stack.
        while (first < record.depth && isCounter(name(record.frames[first]))) {
            ++first;
        }
        std::vector<std::string> stack;
        for (int frame = first; frame < record.depth && stack.size() < framesPerSite; ++frame) {
            stack.push_back(name(record.frames[frame]));
        }
        ++byStack[stack];
    }
    recordCount = 0;
    std::vector<Site> sites;
    for (auto& [stack, count] : byStack) {
        sites.push_back({count, stack});
    }
    std::sort(sites.begin(), sites.end(),
              [](const Site& a, const Site& b) { return a.count > b.count; });
    return sites;
}

}  // namespace shoal::bench

// Every form of operator new and delete, so no allocation escapes the count.
void* operator new(std::size_t size) {
    return shoal::bench::Allocate(size);
}
void* operator new[](std::size_t size) {
    return shoal::bench::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow forms must report failure as null, so the exception ends here.
    try {
        return shoal::bench::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return shoal::bench::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return shoal::bench::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return shoal::bench::AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return shoal::bench::AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return shoal::bench::AllocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// malloc and posix_memalign memory both go back through free, so every form of delete does the
// same and needs neither size nor alignment.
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
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
