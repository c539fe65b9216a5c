#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shoal::bench {

// Counts the heap allocations made through operator new (this binary replaces it) between
// Start and Stop. With sites recorded, each counted allocation also keeps the call stack it came
// from, so the places that allocate can be named afterwards.
class AllocationCounter {
  public:
    static void Start(bool recordSites);
    static std::uint64_t Stop();

    struct Site {
        std::uint64_t count = 0;
        // Innermost first, operator new itself left out.
        std::vector<std::string> frames;
    };
    // The recorded stacks, most frequent first; forgets them.
    static std::vector<Site> TakeSites(std::size_t framesPerSite);
};

}  // namespace shoal::bench
