/*
 * Sends real HTTP requests through CurlWebRequests over loopback and checks how each one ends.
 * TestBackend gives the ordinary answers, while SilentServer and FloodingServer play servers that
 * never answer or never seem to stop. Send returns an operation at once; the tests wait on it and
 * then read its response. An HTTP error status counts as a ProtocolError with code and body, and
 * requests that are refused, cut off or left unanswered count as a ConnectionError with a reason.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/net/CurlWebRequests.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackListener.h"

namespace shoal {
namespace {

using engine::net::CurlWebRequests;
using platform::WebRequest;
using platform::WebResponse;
using platform::WebResult;
using testing::AuthorizedGet;
using ::testing::HasSubstr;
using testing::TestBackend;

// Accepts connections into its backlog and never reads or answers them.
class SilentServer {
  public:
    // The kernel completes the handshake for connections in the backlog, so a client connects
    // normally and then waits for an answer in vain.
    SilentServer() : listener_(testing::ListenOnLoopback(8)) {}
    ~SilentServer() { close(listener_.socket); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(listener_.port) + "/"; }

    // Lets FloodingServer accept on this socket itself.
    int Socket() const { return listener_.socket; }

  private:
    testing::LoopbackListener listener_;
};

// Answers one request with 200 and then sends body bytes until `most` are out or the client goes,
// announcing the full size first when `announce` is set.
class FloodingServer {
  public:
    FloodingServer(std::size_t most, bool announce) : most_(most), announce_(announce) {
        // Started in the body, when all members Serve uses have been set up.
        thread_ = std::thread([this] { Serve(); });
    }
    ~FloodingServer() {
        // Wakes the thread if it is still blocked in accept because no client ever came; join
        // would otherwise wait forever. The socket itself is closed only afterwards, by
        // listening_.
        shutdown(listening_.Socket(), SHUT_RDWR);
        thread_.join();
    }
    std::string Url() const { return listening_.Url(); }
    // Valid once the request has ended.
    std::size_t BodyBytesSent() const { return sent_.load(); }

  private:
    void Serve() {
        const int client = accept(listening_.Socket(), nullptr, nullptr);
        if (client < 0) {
            return;
        }
        std::string request;
        char buffer[4096];
        // The request may arrive in pieces, so it is read until the blank line that ends its
        // headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                close(client);
                return;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        // Without a length the client cannot know the size beforehand; the body then ends where
        // the connection closes.
        head += announce_ ? "Content-Length: " + std::to_string(most_) + "\r\n" : "";
        head += "Connection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a client that has hung up into an error return; the default SIGPIPE
        // would kill the whole test program.
        send(client, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string chunk(64 * 1024, ' ');
        while (sent_ < most_) {
            const ssize_t put = send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (put <= 0) {
                break;
            }
            // Counts what the kernel has accepted, which includes bytes in the socket buffers that
            // the client never read.
            sent_ += static_cast<std::size_t>(put);
        }
        close(client);
    }

    SilentServer listening_;
    const std::size_t most_;
    const bool announce_;
    // Atomic because the test reads it while the server's thread may still be adding to it.
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

class CurlWebRequestsTest : public ::testing::Test {
  protected:
    CurlWebRequestsTest() : backend_(folder_.Path()) {
        TestBackend::WriteFile(folder_.Path() / "configs" / "game" / "1.0.json",
                               R"({"version":"served"})");
    }

    WebResponse Finish(const std::shared_ptr<platform::IWebOperation>& operation) {
        EXPECT_TRUE(operation->Wait(std::chrono::seconds(5)));
        EXPECT_TRUE(operation->IsDone());
        return operation->Response();
    }

    // Declared before the backend, which is built on this folder and must be gone before the
    // folder is.
    testing::TempFolder folder_;
    TestBackend backend_;
    CurlWebRequests web_;
};

TEST_F(CurlWebRequestsTest, GetsADocumentWithTheRequestHeaders) {
    const auto response =
        Finish(web_.Send(AuthorizedGet(backend_.Url() + "/mobile/configs/game/1.0")));
    EXPECT_EQ(response.result, WebResult::Success);
    EXPECT_EQ(response.responseCode, 200);
    EXPECT_EQ(response.body, R"({"version":"served"})");
    EXPECT_TRUE(response.error.empty());
}

TEST_F(CurlWebRequestsTest, HttpErrorsAreProtocolErrorsWithCodeAndBody) {
    // Built by hand and not with AuthorizedGet, so it carries no token.
    WebRequest unauthorized;
    unauthorized.url = backend_.Url() + "/mobile/configs/game/1.0";
    const auto refused = Finish(web_.Send(unauthorized));
    EXPECT_EQ(refused.result, WebResult::ProtocolError);
    EXPECT_EQ(refused.responseCode, 401);
    EXPECT_THAT(refused.body, HasSubstr("bearer token"));

    const auto missing =
        Finish(web_.Send(AuthorizedGet(backend_.Url() + "/mobile/configs/none/1.0")));
    EXPECT_EQ(missing.result, WebResult::ProtocolError);
    EXPECT_EQ(missing.responseCode, 404);
    EXPECT_THAT(missing.body, HasSubstr("no configuration"));
}

TEST_F(CurlWebRequestsTest, ServesManyRequestsAtOnce) {
    std::vector<std::shared_ptr<platform::IWebOperation>> operations;
    for (int i = 0; i < 8; ++i) {
        // All eight are sent before any is waited for, so they are in progress together.
        operations.push_back(web_.Send(AuthorizedGet(backend_.Url() + "/info")));
    }
    for (const auto& operation : operations) {
        EXPECT_EQ(Finish(operation).responseCode, 200);
    }
}

TEST_F(CurlWebRequestsTest, PostsTheBody) {
    // Taken for its authorization header; method and body are then replaced.
    WebRequest post = AuthorizedGet(backend_.Url() + "/events");
    post.method = "POST";
    post.body = R"({"events":[{"event_id":"e-1","event_name":"ping"}]})";
    const auto response = Finish(web_.Send(post));
    EXPECT_EQ(response.responseCode, 200) << response.body;
    EXPECT_EQ(backend_.Events().Count(), 1u);
}

TEST(CurlWebRequestsFailureTest, AServerThatNeverAnswersTimesOutWithoutBlockingTheCaller) {
    SilentServer silent;
    CurlWebRequests web;
    WebRequest request;
    request.url = silent.Url();
    request.timeout = std::chrono::milliseconds(200);

    const auto started = std::chrono::steady_clock::now();
    const auto operation = web.Send(request);
    // Still open right after Send returned, so Send did not wait for the answer.
    EXPECT_FALSE(operation->IsDone());
    ASSERT_TRUE(operation->Wait(std::chrono::seconds(5)));
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(operation->Response().result, WebResult::ConnectionError);
    EXPECT_THAT(operation->Response().error, HasSubstr("timed out"));
    // Slightly under the 200 ms asked for, to allow for rounding in the timers.
    EXPECT_GE(took, std::chrono::milliseconds(190));
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST(CurlWebRequestsFailureTest, ARefusedConnectionIsAConnectionError) {
    CurlWebRequests web;
    WebRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(testing::UnusedLoopbackPort()) + "/info";
    const auto operation = web.Send(request);
    ASSERT_TRUE(operation->Wait(std::chrono::seconds(5)));
    EXPECT_EQ(operation->Response().result, WebResult::ConnectionError);
    // No HTTP answer came, so there is no status to report.
    EXPECT_EQ(operation->Response().responseCode, 0);
    EXPECT_FALSE(operation->Response().error.empty());
}

TEST(CurlWebRequestsFailureTest, RequestsInFlightEndAsConnectionErrorsAtShutDown) {
    SilentServer silent;
    std::shared_ptr<platform::IWebOperation> operation;
    {
        CurlWebRequests web;
        WebRequest request;
        request.url = silent.Url();
        // Long enough that the time-out cannot be what ends the request.
        request.timeout = std::chrono::seconds(30);
        operation = web.Send(request);
    }
    // Checked without waiting: the destructor must have finished the operation before it returned,
    // or whoever holds it would wait for an answer that cannot come.
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Response().result, WebResult::ConnectionError);
    EXPECT_THAT(operation->Response().error, HasSubstr("cancelled"));
}

struct FloodCase {
    const char* name;
    bool announced;
};

// GoogleTest finds this by its name and argument type and prints the case's name in messages, not
// its raw bytes.
void PrintTo(const FloodCase& flood, std::ostream* out) {
    *out << flood.name;
}

class CurlWebRequestsFloodTest : public ::testing::TestWithParam<FloodCase> {};

// An endless configuration answer once took the game to gigabytes before the time-out.
TEST_P(CurlWebRequestsFloodTest, AnAnswerLargerThanItsRequestTakesFailsWithoutBeingReadWhole) {
    constexpr std::size_t kFlood = 256 * 1024 * 1024;
    FloodingServer server(kFlood, GetParam().announced);
    CurlWebRequests web;
    WebRequest request;
    request.url = server.Url();
    // Generous, so that the size limit ends the request and not the clock.
    request.timeout = std::chrono::seconds(60);
    // 1024 * 1024 is the 1048576 named in the error text below.
    request.largestAnswer = 1024 * 1024;
    const auto operation = web.Send(request);
    ASSERT_TRUE(operation->Wait(std::chrono::seconds(60)));

    EXPECT_EQ(operation->Response().result, WebResult::ConnectionError);
    EXPECT_THAT(operation->Response().error, HasSubstr("larger than 1048576 bytes"));
    EXPECT_TRUE(operation->Response().body.empty());
    // A quarter is 64 MiB, well above the 1 MiB limit, because bytes waiting in the socket buffers
    // also count as sent.
    EXPECT_LT(server.BodyBytesSent(), kFlood / 4) << "the client read on past its limit";
}

// An announced length can be refused from the headers alone; without one the client has to count
// the bytes as they come in.
INSTANTIATE_TEST_SUITE_P(Answers, CurlWebRequestsFloodTest,
                         ::testing::Values(FloodCase{"Unannounced", false},
                                           FloodCase{"AnnouncedLength", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlWebRequestsTest, AnAnswerOfExactlyTheLargestSizeIsTaken) {
    WebRequest request = AuthorizedGet(backend_.Url() + "/mobile/configs/game/1.0");
    // The body is 20 bytes long and so is the limit: only an answer of 21 bytes or more is too
    // large.
    request.largestAnswer = std::string(R"({"version":"served"})").size();
    const auto response = Finish(web_.Send(request));
    EXPECT_EQ(response.result, WebResult::Success) << response.error;
    EXPECT_EQ(response.body, R"({"version":"served"})");
}

TEST(CurlWebRequestsPolicyTest, RefusedUrlsFailAtOnceWithTheReason) {
    CurlWebRequests web;
    WebRequest request;
    request.url = "http://example.com/mobile/configs/g/1";
    const auto operation = web.Send(request);
    // Done as soon as Send returns, with no Wait in between. Plain http is refused for this host,
    // though the loopback addresses in the other cases may use it.
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Response().result, WebResult::ConnectionError);
    EXPECT_THAT(operation->Response().error, HasSubstr("only https"));
}

}  // namespace
}  // namespace shoal
