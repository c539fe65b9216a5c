#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shoal::backend {

// Where the browser sessions' ids are kept. At most kMostSessions are open, the oldest ending
// first, and none outlives kLifetime. Times are Unix milliseconds from the caller's clock, so
// backends sharing a store agree on them. Thread-safe.
class SessionStore {
  public:
    static constexpr std::size_t kMostSessions = 32;
    static constexpr std::chrono::hours kLifetime{12};
    static constexpr std::int64_t kLifetimeMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(kLifetime).count();

    virtual ~SessionStore() = default;

    virtual void Open(std::string_view id, std::int64_t nowMs) = 0;
    virtual bool IsOpen(std::string_view id, std::int64_t nowMs) = 0;
    // Ends the session; an id that is not open changes nothing.
    virtual void Close(std::string_view id) = 0;
};

}  // namespace shoal::backend
