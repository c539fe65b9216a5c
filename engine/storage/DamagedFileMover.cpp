/*
 * Renames a damaged file, with its side files, to a free name beside it that carries a UTC time
 * stamp, and returns the new path. The name is chosen first, so the whole set keeps one common
 * base.
 */
#include "engine/storage/DamagedFileMover.h"

#include <ctime>
#include <string>
#include <system_error>

namespace shoal::engine {

namespace {

constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxNameAttempts = 1000;

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Appends to the full name rather than replacing the extension: "a.db" becomes "a.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Side names count as taken too, because a rename onto an existing file would replace it.
bool AnyExists(const std::filesystem::path& target) {
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        return true;
    }
    for (const char* suffix : kSideFileSuffixes) {
        if (std::filesystem::exists(WithSuffix(target, suffix), error)) {
            return true;
        }
    }
    return false;
}

std::filesystem::path FreeTarget(const std::filesystem::path& file,
                                 std::chrono::system_clock::time_point now) {
    const std::string base = file.string() + ".damaged-" + UtcStamp(now);
    std::filesystem::path target(base);
    // The stamp has whole seconds, so moves within one second can collide. The plain name is tried
    // first, then "-2" up to "-1000", which makes 1000 names before it throws.
    for (int attempt = 2; AnyExists(target); ++attempt) {
        if (attempt > kMaxNameAttempts) {
            throw std::filesystem::filesystem_error("no free name to move the damaged file to",
                                                    file,
                                                    std::make_error_code(std::errc::file_exists));
        }
        target = base + "-" + std::to_string(attempt);
    }
    return target;
}

}  // namespace

std::filesystem::path MoveDamagedFileAside(const std::filesystem::path& file,
                                           std::chrono::system_clock::time_point now) {
    const std::filesystem::path target = FreeTarget(file, now);
    // Side files go first: if one of these renames throws, the main file is still at its old path.
    for (const char* suffix : kSideFileSuffixes) {
        const std::filesystem::path side = WithSuffix(file, suffix);
        if (std::filesystem::exists(side)) {
            std::filesystem::rename(side, WithSuffix(target, suffix));
        }
    }
    std::filesystem::rename(file, target);
    return target;
}

}  // namespace shoal::engine
