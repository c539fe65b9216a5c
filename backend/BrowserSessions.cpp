#include "backend/BrowserSessions.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <stdexcept>

#include "backend/SameSecret.h"

namespace shoal::backend {

std::string BrowserSessions::Open() {
    std::array<std::uint8_t, 32> bytes{};
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("no random bytes for a session id");
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (const auto byte : bytes) {
        id += kDigits[byte >> 4];
        id += kDigits[byte & 0xF];
    }
    std::lock_guard lock(mutex_);
    if (sessions_.size() >= kMostSessions) {
        sessions_.pop_front();
    }
    sessions_.push_back({id, std::chrono::steady_clock::now()});
    return id;
}

bool BrowserSessions::IsOpen(std::string_view id) {
    if (id.empty()) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    while (!sessions_.empty() && now - sessions_.front().opened > kLifetime) {
        sessions_.pop_front();
    }
    bool found = false;
    // Every session is compared in full, so timing tells nothing about how much of an id matched.
    for (const auto& session : sessions_) {
        found |= SameSecret(id, session.id);
    }
    return found;
}

void BrowserSessions::Close(std::string_view id) {
    std::lock_guard lock(mutex_);
    std::erase_if(sessions_, [id](const Session& session) { return SameSecret(id, session.id); });
}

std::string BrowserSessions::IdInCookies(std::string_view cookieHeader) {
    while (!cookieHeader.empty()) {
        const auto end = cookieHeader.find(';');
        std::string_view pair = cookieHeader.substr(0, end);
        cookieHeader.remove_prefix(end == std::string_view::npos ? cookieHeader.size() : end + 1);
        while (!pair.empty() && pair.front() == ' ') {
            pair.remove_prefix(1);
        }
        if (pair.size() > kCookieName.size() && pair.substr(0, kCookieName.size()) == kCookieName &&
            pair[kCookieName.size()] == '=') {
            return std::string(pair.substr(kCookieName.size() + 1));
        }
    }
    return {};
}

std::string BrowserSessions::CookieFor(std::string_view id) {
    return std::string(kCookieName) + "=" + std::string(id) + "; Path=/; HttpOnly; SameSite=Strict";
}

std::string BrowserSessions::ExpiredCookie() {
    return CookieFor("") + "; Max-Age=0";
}

}  // namespace shoal::backend
