/*
 * Keeps the open sessions in a queue in order of opening, guarded by one mutex. Open adds at the
 * back, while its size limit and the expiry in IsOpen drop from the front.
 */
#include "backend/MemorySessionStore.h"

#include <algorithm>

#include "backend/SameSecret.h"

namespace shoal::backend {

void MemorySessionStore::Open(std::string_view id, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // At the limit the oldest session makes room, so a new login is not refused.
    if (sessions_.size() >= kMostSessions) {
        sessions_.pop_front();
    }
    sessions_.push_back({std::string(id), nowMs});
}

bool MemorySessionStore::IsOpen(std::string_view id, std::int64_t nowMs) {
    if (id.empty()) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Looking at the front is enough as long as callers pass times that do not go back. Use does
    // not extend a session, as openedAtMs is not renewed.
    while (!sessions_.empty() && nowMs - sessions_.front().openedAtMs > kLifetimeMs) {
        sessions_.pop_front();
    }
    bool found = false;
    // Every session is compared in full, so timing tells nothing about how much of an id matched.
    for (const auto& session : sessions_) {
        found |= SameSecret(id, session.id);
    }
    return found;
}

void MemorySessionStore::Close(std::string_view id) {
    std::lock_guard lock(mutex_);
    std::erase_if(sessions_, [id](const Session& session) { return SameSecret(id, session.id); });
}

}  // namespace shoal::backend
