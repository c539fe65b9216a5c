/*
 * Keeps a process-wide list of launch hooks and runs those of one phase in the order they were
 * registered.
 */
#include "engine/core/LoadHooks.h"

#include <algorithm>

namespace shoal::engine {

std::vector<LoadHooks::Entry>& LoadHooks::Entries() {
    // Built on first use, so static objects in other files can register whatever their
    // initialisation order.
    static std::vector<Entry> entries;
    return entries;
}

void LoadHooks::Register(LoadPhase phase, Hook hook) {
    auto& entries = Entries();
    // Repeating a phase and hook pair changes nothing, but one hook may serve several phases.
    bool known = std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.phase == phase && entry.hook == hook;
    });
    if (!known) {
        entries.push_back({phase, hook});
    }
}

void LoadHooks::Run(LoadPhase phase) {
    // A hook may register another; index so that growth is safe.
    auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].phase == phase) {
            entries[i].hook();
        }
    }
}

}  // namespace shoal::engine
