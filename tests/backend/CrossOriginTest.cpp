// The browser game's page is served from another origin than the backend: only the origins the
// backend was given may read its API answers, their preflights need no token, and the person's
// pages and login cookie are never shared.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "backend/CrossOriginPolicy.h"
#include "tests/backend/support/RawConnection.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace shoal {
namespace {

using ::testing::HasSubstr;
using testing::RawAnswer;
using ::testing::StartsWith;
using testing::TempFolder;
using testing::TestBackend;

// The two origins the fixture's backend allows. They differ in scheme and host, which shows that
// the list can hold more than one unrelated origin.
constexpr const char* kPageOrigin = "http://127.0.0.1:8080";
constexpr const char* kPhonePageOrigin = "https://192.0.2.2:8080";
const std::string kBearer = std::string("Authorization: Bearer ") + TestBackend::kToken + "\r\n";
constexpr const char* kJson = "Content-Type: application/json\r\n";

// An empty origin yields no header line at all, which differs from sending an empty Origin header.
std::string OriginLine(const std::string& origin) {
    return origin.empty() ? "" : "Origin: " + origin + "\r\n";
}

// What a browser sends before a POST of JSON with the token.
RawAnswer Preflight(int port, const std::string& target, const std::string& origin) {
    // Carries no token, because browsers send preflights without credentials.
    return testing::Request(port, "OPTIONS", target,
                            OriginLine(origin) +
                                "Access-Control-Request-Method: POST\r\n"
                                "Access-Control-Request-Headers: authorization,content-type\r\n");
}

class CrossOriginTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    TestBackend backend_{folder_.Path(), 0, {}, {kPageOrigin, kPhonePageOrigin}};
};

// One Origin header and whether the backend should share its answers with it.
struct OriginCase {
    const char* name;
    const char* origin;  // empty: no Origin header
    bool allowed;
};

class CrossOriginOfOriginTest : public CrossOriginTest,
                                public ::testing::WithParamInterface<OriginCase> {};

// Checks the two steps a browser takes: the preflight and then the real POST. The refused origins
// also send the right token, so their POST still gets 200; the missing allow header is what makes
// a browser withhold the answer from the page.
TEST_P(CrossOriginOfOriginTest, OnlyAnAllowedOriginIsAnsweredItsPreflightAndMayReadTheAnswer) {
    const std::string origin = GetParam().origin;

    const auto preflight = Preflight(backend_.Port(), "/events", origin);
    if (GetParam().allowed) {
        EXPECT_EQ(preflight.status, 204);
        EXPECT_EQ(preflight.Header("Access-Control-Allow-Origin"), origin);
        EXPECT_EQ(preflight.Header("Access-Control-Allow-Methods"), "GET, POST");
        EXPECT_EQ(preflight.Header("Access-Control-Allow-Headers"), "Authorization, Content-Type");
        // `std::stoi` throws when the header is missing or not a number, which also fails the
        // test.
        EXPECT_GT(std::stoi(preflight.Header("Access-Control-Max-Age")), 0);
        EXPECT_EQ(preflight.Header("Vary"), "Origin");
    } else {
        EXPECT_EQ(preflight.status, 403);
        EXPECT_FALSE(preflight.HasHeader("Access-Control-Allow-Origin"));
        EXPECT_FALSE(preflight.HasHeader("Access-Control-Allow-Methods"));
    }
    // Checked for allowed origins too: the API is opened by the token in a header, so browsers are
    // never told that they may send cookies along.
    EXPECT_FALSE(preflight.HasHeader("Access-Control-Allow-Credentials"));

    const auto post = testing::Request(backend_.Port(), "POST", "/events",
                                       OriginLine(origin) + kBearer + kJson, R"({"events":[]})");
    EXPECT_EQ(post.status, 200);
    EXPECT_THAT(post.body, HasSubstr(R"("received":0)"));
    EXPECT_EQ(post.Header("Access-Control-Allow-Origin"), GetParam().allowed ? origin : "");
    // Expected for refused origins as well. Otherwise a cache could hand an answer stored without
    // the allow header to a page that is allowed to read it.
    EXPECT_EQ(post.Header("Vary"), "Origin");
    EXPECT_FALSE(post.HasHeader("Access-Control-Allow-Credentials"));
}

INSTANTIATE_TEST_SUITE_P(
    Origins, CrossOriginOfOriginTest,
    ::testing::Values(OriginCase{"ThePage", kPageOrigin, true},
                      OriginCase{"ThePhonesPage", kPhonePageOrigin, true},
                      OriginCase{"AnotherPort", "http://127.0.0.1:8081", false},
                      OriginCase{"AnotherHost", "http://localhost:8080", false},
                      OriginCase{"AnotherScheme", "https://127.0.0.1:8080", false},
                      OriginCase{"AHostStartingLikeThePage", "http://127.0.0.1:8080.evil.example",
                                 false},
                      OriginCase{"Null", "null", false}, OriginCase{"NoOrigin", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// An allowed origin decides who may read an answer, not who may use the API, so requests without
// the right token are refused and nothing is stored.
TEST_F(CrossOriginTest, TheTokenIsStillRequiredFromAnAllowedOrigin) {
    const std::string origin = OriginLine(kPageOrigin);
    for (const auto& [method, target] :
         std::vector<std::pair<std::string, std::string>>{{"GET", "/info"},
                                                          {"GET", "/events"},
                                                          {"POST", "/events"},
                                                          {"POST", "/sinks/consent"}}) {
        const auto answer = testing::Request(backend_.Port(), method, target, origin + kJson,
                                             R"({"events":[{"event_id":"e"}],"records":[]})");
        EXPECT_EQ(answer.status, 401) << method << " " << target;
        // The page can read why it was refused.
        EXPECT_EQ(answer.Header("Access-Control-Allow-Origin"), kPageOrigin);
        EXPECT_THAT(answer.body, HasSubstr("bearer token")) << method << " " << target;
    }
    const auto wrong = testing::Request(backend_.Port(), "GET", "/info",
                                        origin + "Authorization: Bearer not-the-token\r\n");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(backend_.Events().Count(), 0u);
}

TEST_F(CrossOriginTest, ThePagesAndTheLoginCookieAreNeverShared) {
    const std::string origin = OriginLine(kPageOrigin);
    // The login itself succeeds although an Origin header is present; what must be missing is the
    // permission for that origin to read the answer.
    const auto login =
        testing::Request(backend_.Port(), "POST", "/login",
                         origin + "Content-Type: application/x-www-form-urlencoded\r\n",
                         std::string("page=/events.html&token=") + TestBackend::kToken);
    ASSERT_EQ(login.status, 303);
    const std::string cookie = login.Header("Set-Cookie");
    ASSERT_THAT(cookie, StartsWith("shoal_session="));
    EXPECT_FALSE(login.HasHeader("Access-Control-Allow-Origin"));
    const std::string cookieLine = "Cookie: " + cookie.substr(0, cookie.find(';')) + "\r\n";

    // A session, no credentials and the bearer token, each with its status. The sharing headers
    // must be absent from the form shown with a 401 as well as from the opened pages.
    const std::vector<std::pair<std::string, int>> pages = {
        {cookieLine, 200}, {"", 401}, {kBearer, 200}};
    for (const auto& [credentials, status] : pages) {
        const auto page =
            testing::Request(backend_.Port(), "GET", "/events.html", origin + credentials);
        EXPECT_EQ(page.status, status) << credentials;
        EXPECT_FALSE(page.HasHeader("Access-Control-Allow-Origin")) << credentials;
        EXPECT_FALSE(page.HasHeader("Access-Control-Allow-Credentials")) << credentials;
    }
    // The origin asking here is on the allowed list, so these refusals come from the path: the
    // permission covers the API routes and not the pages or the login.
    for (const std::string target : {"/login", "/events.html", "/sinks.html"}) {
        const auto preflight = Preflight(backend_.Port(), target, kPageOrigin);
        EXPECT_EQ(preflight.status, 403) << target;
        EXPECT_FALSE(preflight.HasHeader("Access-Control-Allow-Origin")) << target;
    }
}

// Covers the default setup, in which cross-origin sharing is off. A POST with the token still
// works, so clients that are not browsers notice no difference.
TEST(CrossOriginDefaultTest, ABackendGivenNoOriginAnswersNoneAsBefore) {
    TempFolder folder;
    TestBackend backend(folder.Path());
    const auto preflight = Preflight(backend.Port(), "/events", kPageOrigin);
    EXPECT_EQ(preflight.status, 403);
    const auto post =
        testing::Request(backend.Port(), "POST", "/events",
                         OriginLine(kPageOrigin) + kBearer + kJson, R"({"events":[]})");
    EXPECT_EQ(post.status, 200);
    for (const auto& answer : {preflight, post}) {
        EXPECT_FALSE(answer.HasHeader("Access-Control-Allow-Origin"));
        // With no origins allowed the answer does not depend on the Origin header, so caches need
        // not be told to keep answers apart.
        EXPECT_FALSE(answer.HasHeader("Vary"));
    }
}

// A text to judge and whether it counts as an origin, meaning a scheme, a host and an optional
// port with nothing around them.
struct OriginTextCase {
    const char* text;
    bool origin;
    const char* name = nullptr;  // when the text has no letters to name it by
};

class OriginTextTest : public ::testing::TestWithParam<OriginTextCase> {};

TEST_P(OriginTextTest, OnlyAnOriginAsBrowsersSendItIsAccepted) {
    EXPECT_EQ(backend::IsOrigin(GetParam().text), GetParam().origin);
}

// Refused are a trailing slash or path, upper case, a user name, a second port, and ports that are
// zero, zero-padded or above 65535. Browsers write origins in one fixed form, so an entry in
// another form could never equal the header. The last case would add a header line of its own if
// it were copied into an answer.
INSTANTIATE_TEST_SUITE_P(
    Texts, OriginTextTest,
    ::testing::Values(
        OriginTextCase{"http://127.0.0.1:8080", true},
        OriginTextCase{"https://192.168.1.20:8080", true}, OriginTextCase{"http://localhost", true},
        OriginTextCase{"https://shoal-dev.example:443", true},
        OriginTextCase{"http://[::1]:8080", true}, OriginTextCase{"http://127.0.0.1:65535", true},
        OriginTextCase{"", false, "Nothing"}, OriginTextCase{"null", false},
        OriginTextCase{"*", false, "Star"}, OriginTextCase{"http://127.0.0.1:8080/", false},
        OriginTextCase{"http://127.0.0.1:8080/page", false},
        OriginTextCase{"127.0.0.1:8080", false}, OriginTextCase{"ftp://127.0.0.1", false},
        OriginTextCase{"HTTP://LOCALHOST", false}, OriginTextCase{"http://", false},
        OriginTextCase{"http://user@localhost", false}, OriginTextCase{"http://localhost:0", false},
        OriginTextCase{"http://localhost:08080", false},
        OriginTextCase{"http://localhost:65536", false},
        OriginTextCase{"http://localhost:80:80", false}, OriginTextCase{" http://localhost", false},
        OriginTextCase{"http://localhost\r\nX: y", false}),
    [](const auto& info) {
        const char* name = info.param.name != nullptr ? info.param.name : info.param.text;
        // GoogleTest needs a unique name for each case in a suite. The suffix also tells the
        // expected verdict in the test's output.
        return testing::CaseName(name) + (info.param.origin ? "_Origin" : "_Refused");
    });

TEST(CrossOriginSettingsTest, ABackendRefusesToStartWithAnAllowedOriginThatIsNotOne) {
    TempFolder folder;
    backend::BackendServerSettings settings;
    settings.configsFolder = folder.Path();
    settings.dataFolder = folder.Path();
    settings.token = TestBackend::kToken;
    // The first origin is valid and the second has a trailing slash, so each entry must be
    // checked, not just the first. The folders and the token are filled in so that nothing else
    // stops the start.
    settings.allowedOrigins = {kPageOrigin, "http://127.0.0.1:8080/"};
    // Caught by hand instead of with `EXPECT_THROW` because the message is checked too: it must
    // quote the rejected origin, so that whoever configured the list can find the entry.
    try {
        backend::BackendServer server(settings);
        FAIL() << "a backend started with an origin that has a path";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("http://127.0.0.1:8080/"));
    }
}

}  // namespace
}  // namespace shoal
