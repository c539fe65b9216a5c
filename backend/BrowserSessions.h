#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "backend/SessionStore.h"

namespace shoal::backend {

// The sessions of people who typed the token into the login page. The cookie carries a random
// session id, never the token; the store keeps the ids (see SessionStore for how long).
// Thread-safe.
class BrowserSessions {
  public:
    static constexpr std::string_view kCookieName = "shoal_session";
    static constexpr std::size_t kMostSessions = SessionStore::kMostSessions;
    static constexpr auto kLifetime = SessionStore::kLifetime;

    // `nowMs` tells the Unix time in milliseconds.
    BrowserSessions(SessionStore& store, std::function<std::int64_t()> nowMs);

    // A new session id; the oldest session ends when there are too many.
    std::string Open();
    bool IsOpen(std::string_view id);
    // Ends the session (a logout); an id that is not open is ignored.
    void Close(std::string_view id);

    // The session id in a Cookie header, empty when there is none.
    static std::string IdInCookies(std::string_view cookieHeader);
    // The Set-Cookie value for a session: HttpOnly so page scripts cannot read it, SameSite=Strict
    // so other sites cannot make the browser send it.
    static std::string CookieFor(std::string_view id);
    // The Set-Cookie value that makes the browser forget its session cookie.
    static std::string ExpiredCookie();

  private:
    SessionStore& store_;
    std::function<std::int64_t()> nowMs_;
};

}  // namespace shoal::backend
