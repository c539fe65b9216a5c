/*
 * Ties a browser's cookie to an entry in the session store: Open records a random id, CookieFor
 * sends it out, IdInCookies takes it from a later request, and IsOpen or Close passes it to the
 * store. No session is held here, only a reference to the store, which must outlive this object.
 */
#include "backend/BrowserSessions.h"

#include <sys/random.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "backend/Hex.h"

namespace shoal::backend {

BrowserSessions::BrowserSessions(SessionStore& store, std::function<std::int64_t()> nowMs)
    : store_(store), nowMs_(std::move(nowMs)) {}

std::string BrowserSessions::Open() {
    std::array<char, 32> bytes{};
    // A short read fails too, so an id never rests on fewer than 32 random bytes.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("no random bytes for a session id");
    }
    std::string id = Hex({bytes.data(), bytes.size()});
    store_.Open(id, nowMs_());
    return id;
}

bool BrowserSessions::IsOpen(std::string_view id) {
    return store_.IsOpen(id, nowMs_());
}

void BrowserSessions::Close(std::string_view id) {
    store_.Close(id);
}

std::string BrowserSessions::IdInCookies(std::string_view cookieHeader) {
    while (!cookieHeader.empty()) {
        const auto end = cookieHeader.find(';');
        std::string_view pair = cookieHeader.substr(0, end);
        cookieHeader.remove_prefix(end == std::string_view::npos ? cookieHeader.size() : end + 1);
        while (!pair.empty() && pair.front() == ' ') {
            pair.remove_prefix(1);
        }
        // The '=' right after the name rules out longer names such as "shoal_session2", and the
        // strict > keeps that index in range.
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
    // A browser replaces a cookie only when name and path match, hence the reuse of CookieFor.
    return CookieFor("") + "; Max-Age=0";
}

}  // namespace shoal::backend
