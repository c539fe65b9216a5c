#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace shoal::backend {

// The sessions of people who typed the token into the login page. The cookie carries a random
// session id, never the token, and the ids live only in memory: a restart logs everyone out.
// Thread-safe.
class BrowserSessions {
  public:
    static constexpr std::string_view kCookieName = "shoal_session";
    static constexpr std::size_t kMostSessions = 32;
    static constexpr std::chrono::hours kLifetime{12};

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
    struct Session {
        std::string id;
        std::chrono::steady_clock::time_point opened;
    };

    std::mutex mutex_;
    std::deque<Session> sessions_;
};

}  // namespace shoal::backend
