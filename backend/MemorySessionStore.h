#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "backend/SessionStore.h"

namespace shoal::backend {

// The sessions of one backend process, in memory only: a restart logs everyone out.
class MemorySessionStore final : public SessionStore {
  public:
    void Open(std::string_view id, std::int64_t nowMs) override;
    bool IsOpen(std::string_view id, std::int64_t nowMs) override;
    void Close(std::string_view id) override;

  private:
    struct Session {
        std::string id;
        std::int64_t openedAtMs;
    };

    std::mutex mutex_;
    std::deque<Session> sessions_;
};

}  // namespace shoal::backend
