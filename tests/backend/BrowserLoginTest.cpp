// A person opens the pages in a browser on this machine: the token is asked for once and the
// session lives in a cookie that opens the pages and nothing else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/BrowserSessions.h"
#include "backend/LoginPage.h"
#include "backend/MemorySessionStore.h"
#include "engine/net/BackendEvent.h"
#include "tests/backend/support/RawConnection.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/TempFolder.h"

namespace shoal {
namespace {

using backend::BrowserSessions;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::RawAnswer;
using ::testing::StartsWith;
using testing::TempFolder;
using testing::TestBackend;

class BrowserLoginTest : public ::testing::Test {
  protected:
    // Goes over a raw connection so that a test can choose the Host header, the cookies and the
    // method freely. `extraHeaders` must hold complete lines ending in CRLF, because the form's
    // content type is appended straight after them.
    RawAnswer Send(const std::string& method, const std::string& target,
                   const std::string& extraHeaders = "", const std::string& body = "",
                   const std::string& host = "127.0.0.1") {
        const std::string form =
            method == "POST" ? "Content-Type: application/x-www-form-urlencoded\r\n" : "";
        return testing::Request(backend_.Port(), method, target, extraHeaders + form, body, host);
    }

    // Both values are placed in the form unencoded, so a caller must percent-encode characters
    // that have a meaning there, such as `&`, `+` or `%`.
    RawAnswer LogIn(const std::string& token, const std::string& page = "/events.html") {
        return Send("POST", "/login", "", "page=" + page + "&token=" + token);
    }

    // The Cookie header a browser sends after a successful login.
    std::string SessionCookie() {
        const auto login = LogIn(TestBackend::kToken);
        EXPECT_EQ(login.status, 303);
        const std::string cookie = login.Header("Set-Cookie");
        // Keeps only the name and value before the first semicolon; attributes such as `HttpOnly`
        // are instructions to the browser and are not sent back.
        return "Cookie: " + cookie.substr(0, cookie.find(';')) + "\r\n";
    }

    TempFolder folder_;
    TestBackend backend_{folder_.Path()};
};

TEST_F(BrowserLoginTest, APageWithoutTheTokenAsksForItInsteadOfShowingEvents) {
    engine::net::BackendEvent event;
    event.eventId = "id-1";
    event.eventName = "secret_event_name";
    // Puts the event straight into the store, so the name searched for below really is there to
    // leak.
    backend_.Events().Store({event}, 0);

    // The second page carries a query, so the check also covers a page address with parameters.
    for (const std::string page : {"/events.html", "/sinks.html?device_id=d"}) {
        const auto answer = Send("GET", page);
        EXPECT_EQ(answer.status, 401) << page;
        EXPECT_THAT(answer.body, HasSubstr("<form method=\"post\" action=\"/login\">")) << page;
        EXPECT_THAT(answer.body, HasSubstr("name=\"token\"")) << page;
        EXPECT_THAT(answer.body, Not(HasSubstr("secret_event_name"))) << page;
    }
}

TEST_F(BrowserLoginTest, TheRightTokenOpensASessionCookieThatHidesTheToken) {
    // `%3F` and `%3D` are the encoded `?` and `=`. The form decodes them, and the redirect must
    // lead to the page with its query intact.
    const auto login = LogIn(TestBackend::kToken, "/sinks.html%3Fdevice_id%3Dd-1");
    EXPECT_EQ(login.status, 303);
    EXPECT_EQ(login.Header("Location"), "/sinks.html?device_id=d-1");
    const std::string cookie = login.Header("Set-Cookie");
    EXPECT_THAT(cookie, StartsWith("shoal_session="));
    EXPECT_THAT(cookie, HasSubstr("HttpOnly"));
    EXPECT_THAT(cookie, HasSubstr("SameSite=Strict"));
    // A cookie with neither attribute is a session cookie, which the browser keeps no longer than
    // its own session.
    EXPECT_THAT(cookie, Not(HasSubstr("Max-Age")));
    EXPECT_THAT(cookie, Not(HasSubstr("Expires")));
    EXPECT_THAT(cookie, Not(HasSubstr(TestBackend::kToken)));
}

TEST_F(BrowserLoginTest, AWrongTokenOpensNoSession) {
    // The last two tokens are one character short and one too long, so a comparison that stops at
    // the shorter length would let one of them in.
    for (const std::string token : {"", "wrong", "test-backend-toke", "test-backend-tokenX"}) {
        const auto login = LogIn(token);
        EXPECT_EQ(login.status, 401) << token;
        EXPECT_EQ(login.Header("Set-Cookie"), "") << token;
        EXPECT_THAT(login.body, HasSubstr("not the backend's token")) << token;
    }
}

TEST_F(BrowserLoginTest, TheSessionCookieOpensThePages) {
    const std::string cookie = SessionCookie();
    EXPECT_EQ(Send("GET", "/events.html", cookie).status, 200);
    EXPECT_EQ(Send("GET", "/sinks.html", cookie).status, 200);
    EXPECT_EQ(Send("GET", "/sinks.html?device_id=d", cookie).status, 200);
}

// Browsers attach cookies on their own, so a cookie that opened the API would let a request act
// for the person without proving it knows the token. The API therefore asks for the bearer token
// even with a valid session.
TEST_F(BrowserLoginTest, TheSessionCookieOpensNoApiRoute) {
    const std::string cookie = SessionCookie();
    for (const auto& [method, target] :
         std::vector<std::pair<std::string, std::string>>{{"GET", "/events"},
                                                          {"GET", "/sinks?device_id=d"},
                                                          {"GET", "/info"},
                                                          {"GET", "/firebase/remote-config"},
                                                          {"POST", "/events"},
                                                          {"POST", "/sinks/consent"}}) {
        // One body serves both POST routes, with an empty list under each of the two keys.
        const auto answer = Send(method, target, cookie, R"({"events":[],"records":[]})");
        EXPECT_EQ(answer.status, 401) << method << " " << target;
        EXPECT_THAT(answer.body, HasSubstr("bearer token")) << method << " " << target;
    }
    EXPECT_EQ(backend_.Events().Count(), 0u);
}

TEST_F(BrowserLoginTest, AMadeUpOrStaleCookieIsAskedForTheTokenAgain) {
    const std::string cookie = SessionCookie();
    // Has the same length as a real id, so it cannot be turned away for its length; it must fail
    // because no such session was opened.
    const std::string madeUp = "Cookie: shoal_session=" + std::string(64, 'a') + "\r\n";
    EXPECT_EQ(Send("GET", "/events.html", madeUp).status, 401);
    EXPECT_EQ(Send("GET", "/events.html", "Cookie: shoal_session=\r\n").status, 401);

    // A restarted backend has forgotten every session.
    const int port = backend_.Port();
    // Must come before the new backend is built, since that one listens on the same port.
    backend_.Stop();
    // Uses a fresh folder, so nothing the first backend may have written is found again.
    TestBackend restarted(folder_.Path() / "again", port);
    // Written out by hand because `Send` always takes its port from `backend_`, which has been
    // stopped. The cookie text already ends its line, so the final CRLF is the blank line that
    // closes the headers.
    const std::string raw = testing::Exchange(
        port,
        "GET /events.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + cookie + "\r\n");
    EXPECT_THAT(raw, StartsWith("HTTP/1.1 401"));
}

TEST_F(BrowserLoginTest, LoggingOutEndsThatSessionAndNoOther) {
    const std::string cookie = SessionCookie();
    const std::string other = SessionCookie();
    const auto logout = Send("POST", "/logout", cookie);
    EXPECT_EQ(logout.status, 303);
    // `Max-Age=0` makes the browser drop the cookie. The next check sends the old cookie anyway,
    // so the backend itself must have ended the session.
    EXPECT_THAT(logout.Header("Set-Cookie"), HasSubstr("Max-Age=0"));
    EXPECT_EQ(Send("GET", "/events.html", cookie).status, 401);
    EXPECT_EQ(Send("GET", "/events.html", other).status, 200);
    EXPECT_THAT(Send("GET", "/events.html", other).body, HasSubstr("action=\"/logout\""));
}

// The fixture's backend was given no allowed origins, and the browser's advance question about a
// cross-origin logout is refused.
TEST_F(BrowserLoginTest, ALogoutIsNeverSharedWithAnotherOrigin) {
    const auto preflight = Send("OPTIONS", "/logout",
                                "Origin: http://127.0.0.1:8080\r\n"
                                "Access-Control-Request-Method: POST\r\n");
    EXPECT_EQ(preflight.status, 403);
}

TEST_F(BrowserLoginTest, ABrowserSentByAnotherSitesNameGetsNoLoginAndNoPage) {
    // A page of another site whose name was rebound to 127.0.0.1 reaches us with its own name.
    const std::string cookie = SessionCookie();
    // The cookie and the token sent here are both valid, so the Host header alone causes the
    // refusal. The last name is a plain network address, which is not accepted either.
    for (const std::string host : {"evil.example", "evil.example:8787", "192.168.1.20"}) {
        const auto page = Send("GET", "/events.html", cookie, "", host);
        EXPECT_EQ(page.status, 401) << host;
        // With no form on the page, the person is not invited to type the token under a foreign
        // name.
        EXPECT_THAT(page.body, Not(HasSubstr("<form"))) << host;
        const auto login =
            Send("POST", "/login", "",
                 std::string("page=/events.html&token=") + TestBackend::kToken, host);
        EXPECT_EQ(login.status, 401) << host;
        EXPECT_EQ(login.Header("Set-Cookie"), "") << host;
    }
    for (const std::string host : {"localhost:8787", "[::1]:8787", "127.0.0.1:1"}) {
        EXPECT_EQ(Send("GET", "/events.html", cookie, "", host).status, 200) << host;
    }
}

// `requested` is the page the login form asks for, and `page` is where the person is sent after
// the login.
struct ReturnCase {
    const char* name;
    const char* requested;
    const char* page;
};

class PageAfterLoginTest : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(PageAfterLoginTest, ReturnsOnlyToThePagesAndNeverBreaksTheHeader) {
    EXPECT_EQ(backend::PageAfterLogin(GetParam().requested), GetParam().page);
}

// Anything but the two pages falls back to the events page. An address starting with `//` names
// another host under the current scheme, so checking for a leading slash is not enough. A CRLF
// would end the Location header and begin one chosen by the caller.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageAfterLoginTest,
    ::testing::Values(
        ReturnCase{"EventsPage", "/events.html", "/events.html"},
        ReturnCase{"SinksPageWithItsQuery", "/sinks.html?device_id=a%20b",
                   "/sinks.html?device_id=a%20b"},
        ReturnCase{"AnotherSite", "https://evil.example/", "/events.html"},
        ReturnCase{"AnotherHostSameScheme", "//evil.example/sinks.html", "/events.html"},
        ReturnCase{"AnApiRoute", "/events?limit=5", "/events.html"},
        ReturnCase{"HeaderInjection", "/events.html\r\nSet-Cookie: x=1", "/events.html"},
        ReturnCase{"Nothing", "", "/events.html"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrowserSessionsTest, OpensLongUnguessableIdsInItsStoreAtItsClocksTime) {
    backend::MemorySessionStore store;
    std::int64_t nowMs = 1'000'000;
    // The clock reads `nowMs` by reference, so the test moves time forward by changing the
    // variable, without waiting.
    BrowserSessions sessions(store, [&nowMs] { return nowMs; });
    const std::string first = sessions.Open();
    const std::string second = sessions.Open();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.size(), 64u);
    // Asks the store directly, which shows that the session was recorded there and not inside
    // `BrowserSessions` alone.
    EXPECT_TRUE(store.IsOpen(first, nowMs));
    // One millisecond past the lifetime. `second` was opened at the old time, so it has expired if
    // the injected clock is the one consulted.
    nowMs += backend::SessionStore::kLifetimeMs + 1;
    EXPECT_FALSE(sessions.IsOpen(second)) << "the sessions' clock was not the one given";
}

TEST(BrowserSessionsTest, AClosedSessionIsNoLongerOpen) {
    backend::MemorySessionStore store;
    BrowserSessions sessions(store, [] { return std::int64_t{1'000'000}; });
    const std::string kept = sessions.Open();
    const std::string closed = sessions.Open();
    sessions.Close(closed);
    // Closing an id that was never opened must do nothing: it neither throws nor touches the
    // session that is kept.
    sessions.Close("not-a-session");
    EXPECT_FALSE(sessions.IsOpen(closed));
    EXPECT_TRUE(sessions.IsOpen(kept));
}

TEST(BrowserSessionsTest, FindsTheSessionAmongOtherCookies) {
    EXPECT_EQ(BrowserSessions::IdInCookies("theme=dark; shoal_session=abc; x=1"), "abc");
    EXPECT_EQ(BrowserSessions::IdInCookies("shoal_session=abc"), "abc");
    // The cookie's name must match in full. The first name merely starts with the wanted one and
    // the second merely ends with it, so a plain text search would wrongly find an id in both.
    EXPECT_EQ(BrowserSessions::IdInCookies("shoal_session_old=abc; xshoal_session=def"), "");
    EXPECT_EQ(BrowserSessions::IdInCookies(""), "");
}

}  // namespace
}  // namespace shoal
