// The web-requests contract for the scripted twin and for libcurl over a loopback server.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlWebRequests.h"
#include "engine/net/testing/FakeWebRequests.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/WebRequestsContract.h"

namespace shoal::testing {
namespace {

using engine::net::testing::FakeWebRequests;
using platform::WebRequest;

// A loopback HTTP server that answers each request with the status and body its path names
// ("/status/404/missing" answers 404 with "missing"; a 204 has no body) and keeps what it
// received. One connection at a time, closed after the answer.
class ScriptedHttpServer {
  public:
    // The socket already listens when the constructor returns, so a client that connects before
    // the thread reaches accept is queued by the system and not refused.
    ScriptedHttpServer()
        : listener_(testing::ListenOnLoopback(16)),
          socket_(listener_.socket),
          thread_([this] { Serve(); }) {}
    // The order matters: shutdown ends the accept loop, join waits for an answer still under way,
    // and close comes last so that the thread never uses a descriptor number the system may have
    // given out again.
    ~ScriptedHttpServer() {
        shutdown(socket_, SHUT_RDWR);  // wakes the accept
        thread_.join();
        close(socket_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(listener_.port); }
    // Returns a copy made under the lock, because the server thread may be appending to the list
    // at the same moment.
    std::vector<WebRequest> Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

  private:
    void Serve() {
        for (;;) {
            const int connection = accept(socket_, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            Answer(connection);
            close(connection);
        }
    }

    void Answer(int connection) {
        std::string data;
        char buffer[4096];
        std::size_t headEnd = std::string::npos;
        std::size_t bodyLength = 0;
        // Reads until the head and the announced body are both in. The 4 is the blank line's
        // length: a head of 100 bytes with a Content-Length of 5 is complete at 109 bytes. While
        // the head is still open, the first test decides alone and the sum is not evaluated.
        while (headEnd == std::string::npos || data.size() < headEnd + 4 + bodyLength) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            // A client that closes early or fails gets no answer, and its request is not recorded.
            if (got <= 0) {
                return;
            }
            data.append(buffer, static_cast<std::size_t>(got));
            // Searches all the data again after each read, so a blank line split over two reads is
            // still found.
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != data.npos) {
                bodyLength = ContentLength(data.substr(0, headEnd));
            }
        }
        WebRequest request = Parse(data.substr(0, headEnd));
        request.body = data.substr(headEnd + 4, bodyLength);
        // Copied because the request itself is moved into the list below.
        const std::string path = request.url;
        {
            // Recorded before the answer goes out, so a test that holds its answer also finds the
            // request in Received. The lock ends with this block and is not held while sending.
            std::lock_guard lock(mutex_);
            received_.push_back(std::move(request));
        }
        // /status/<code>/<body>
        const std::size_t codeAt = path.find("/status/");
        long code = 200;
        std::string body;
        if (codeAt != std::string::npos) {
            // The 8 is the length of "/status/". For "404/missing" stol stops at the slash and
            // gives 404, and the text after the slash is the body.
            const std::string rest = path.substr(codeAt + 8);
            code = std::stol(rest);
            const std::size_t slash = rest.find('/');
            body = slash == std::string::npos ? "" : rest.substr(slash + 1);
            body = body.substr(0, body.find('?'));
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(code) +
                                   " Scripted\r\nContent-Type: text/plain\r\nContent-Length: " +
                                   std::to_string(code == 204 ? 0 : body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + (code == 204 ? "" : body);
        // With MSG_NOSIGNAL a client that has already gone makes send fail instead of raising
        // SIGPIPE, which would end the test process.
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    // Takes the method up to the first space and the target between the first and the last one:
    // "GET /status/200/ok HTTP/1.1" gives "GET" and "/status/200/ok". The url therefore holds no
    // host.
    static WebRequest Parse(const std::string& head) {
        WebRequest request;
        std::size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        request.method = first.substr(0, first.find(' '));
        const std::size_t target = first.find(' ') + 1;
        request.url = first.substr(target, first.rfind(' ') - target);
        // The head comes without its closing blank line, so the last header has no line end: find
        // returns npos, substr takes the rest, and the loop stops.
        while (lineEnd != std::string::npos) {
            const std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd - start);
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                request.headers.emplace_back(line.substr(0, colon),
                                             line.substr(line.find_first_not_of(' ', colon + 1)));
            }
        }
        return request;
    }

    // Without the header the length is 0, so a plain GET is complete at its blank line.
    static std::size_t ContentLength(const std::string& head) {
        for (const auto& [name, value] : Parse(head).headers) {
            if (name == "Content-Length" || name == "content-length") {
                return std::stoul(value);
            }
        }
        return 0;
    }

    testing::LoopbackListener listener_;
    int socket_;
    mutable std::mutex mutex_;
    std::vector<WebRequest> received_;
    std::thread thread_;  // last: it serves at once, with every other member made
};

// The scripted twin: each URL the test asks for is scripted with the answer it names.
class FakeWeb {
  public:
    platform::IWebRequests& Requests() { return web_; }
    std::string Answering(long code, const std::string& body) {
        const std::string url = "http://fake.test/status/" + std::to_string(code);
        web_.Respond(url, FakeWebRequests::Status(code, body));
        return url;
    }
    std::string Unreachable() { return "http://fake.test/nobody-answers"; }
    std::vector<WebRequest> Received() const { return web_.Requests(); }

  private:
    FakeWebRequests web_;
};

// The real client against the loopback server. The server is declared first, so it is destroyed
// after the client that talks to it.
class CurlWeb {
  public:
    platform::IWebRequests& Requests() { return web_; }
    // Nothing is scripted here: the URL itself tells the server what to answer.
    std::string Answering(long code, const std::string& body) {
        return server_.Url() + "/status/" + std::to_string(code) + "/" + body;
    }
    std::string Unreachable() {
        return "http://127.0.0.1:" + std::to_string(testing::UnusedLoopbackPort()) + "/";
    }
    std::vector<WebRequest> Received() const { return server_.Received(); }

  private:
    ScriptedHttpServer server_;
    engine::net::CurlWebRequests web_;
};

using WebRequestsImplementations = ::testing::Types<FakeWeb, CurlWeb>;
// Runs the whole contract once per type; a further implementation must offer the same four public
// methods as these two.
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, WebRequestsContract, WebRequestsImplementations);

}  // namespace
}  // namespace shoal::testing
