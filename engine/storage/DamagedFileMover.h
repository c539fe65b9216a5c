#pragma once

#include <chrono>
#include <filesystem>

namespace shoal::engine {

// Moves a damaged database file out of the way, together with its -wal, -shm and -journal files,
// so that a fresh file can take its place without the old bytes being lost: prefs.db becomes
// prefs.db.damaged-20240131T180509Z (UTC), with "-2", "-3", ... added when that name is taken.
// The side files go first: a stale -wal left beside a fresh prefs.db would be replayed into it.
// Returns the new path of the file; throws std::filesystem::filesystem_error when a move fails.
std::filesystem::path MoveDamagedFileAside(const std::filesystem::path& file,
                                           std::chrono::system_clock::time_point now);

}  // namespace shoal::engine
