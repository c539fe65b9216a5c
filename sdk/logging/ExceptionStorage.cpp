/*
 * Keeps early log lines in one list, stamping each with the device time as it is added, so a
 * delayed report still carries the time of the line.
 */
#include "sdk/logging/ExceptionStorage.h"

#include <algorithm>

#include "platform/Platform.h"

namespace shoal::sdk {

void ExceptionStorage::AddEntry(std::string condition, std::string stacktrace, int type) {
    _entries.push_back({std::move(condition), std::move(stacktrace), type,
                        platform::Platform::DeviceClock().Now()});
}

std::vector<ExceptionStorageEntry> ExceptionStorage::GetEntriesWithType(int type) {
    std::vector<ExceptionStorageEntry> taken;
    // Moves the wanted entries to the tail without reordering either group: types 0, 4, 0, 1 with
    // type 0 become 4, 1, 0, 0, and the last two are taken.
    const auto others = std::stable_partition(
        _entries.begin(), _entries.end(),
        [type](const ExceptionStorageEntry& entry) { return entry.Type != type; });
    std::move(others, _entries.end(), std::back_inserter(taken));
    _entries.erase(others, _entries.end());
    return taken;
}

}  // namespace shoal::sdk
