// The development backend against clients that misbehave: a second server on its port, bodies
// too large for it, clients that trickle bytes, numbers that do not fit, and an address that
// reaches the network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "backend/LoopbackAddress.h"
#include "engine/net/BackendEvent.h"
#include "engine/net/CurlWebRequests.h"
#include "tests/backend/support/RawConnection.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/TempFolder.h"

namespace shoal {
namespace {

using nlohmann::json;
using testing::AuthorizedGet;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::RawConnection;
using ::testing::StartsWith;
using testing::TempFolder;
using testing::TestBackend;

// 8388608 bytes. It has to equal the server's own limit, since the cases below sit exactly on it
// and one byte above.
constexpr std::size_t kLargestBody = 8 * 1024 * 1024;

// Sends one request with a client of its own and blocks until it is answered. A wait over ten
// seconds is recorded as a failure, but the test goes on.
platform::WebResponse Fetch(platform::WebRequest request) {
    engine::net::CurlWebRequests web;
    auto operation = web.Send(std::move(request));
    EXPECT_TRUE(operation->Wait(std::chrono::seconds(10)));
    return operation->Response();
}

// Ends with the blank line that closes the headers, so chunks can follow directly. It carries the
// token, so a refusal is about the body and not about access.
std::string ChunkedPostHead(const std::string& path) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
           TestBackend::kToken +
           "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
}

// The size line is hexadecimal: 10 bytes give "a", a full piece of 65536 gives "10000". An empty
// input gives "0" and a blank line, which is the chunk that ends a body.
std::string Chunk(std::string_view bytes) {
    char size[32];
    std::snprintf(size, sizeof(size), "%zx\r\n", bytes.size());
    return size + std::string(bytes) + "\r\n";
}

// Posts `body` to /events in chunks of 64 KiB and the closing chunk, as far as the server reads.
void SendInChunks(RawConnection& connection, std::string_view body) {
    // A failed send stops the loop and skips the closing chunk, because the server may close the
    // connection while a body that is too large is still on its way.
    bool sending = connection.Send(ChunkedPostHead("/events"));
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t at = 0; sending && at < body.size(); at += kPiece) {
        sending = connection.Send(Chunk(body.substr(at, kPiece)));
    }
    if (sending) {
        connection.Send(Chunk(""));
    }
}

// Everything but the context is fixed, so the context's length alone decides how large the encoded
// batch becomes.
engine::net::BackendEvent EventWithContext(std::string context) {
    engine::net::BackendEvent event;
    event.eventId = "id-1";
    event.eventName = "level_start";
    event.deviceId = "device-1";
    event.context = std::move(context);
    return event;
}

TEST(BackendPortTest, ASecondBackendOnAPortInUseIsRefusedWithAClearMessage) {
    TempFolder folder;
    TestBackend first(folder.Path() / "first");

    backend::BackendServerSettings settings;
    settings.port = first.Port();
    // The second server has folders of its own, which leaves the port as the only thing the two
    // can clash over.
    settings.configsFolder = folder.Path() / "second";
    settings.dataFolder = folder.Path() / "second";
    settings.token = TestBackend::kToken;
    backend::BackendServer second(settings);
    try {
        // Only Start is expected to throw; the constructor stands outside the try block, so a
        // failure there would not pass for the port error.
        second.Start();
        ADD_FAILURE() << "a second backend shared port " << first.Port();
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(std::to_string(first.Port())));
        EXPECT_THAT(error.what(), HasSubstr("already in use"));
    }
}

// The folder is declared before the server, so it exists when the server starts and is removed
// only after the server is gone.
class BackendBodyLimitTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    TestBackend backend_{folder_.Path()};
};

TEST_F(BackendBodyLimitTest, AChunkedBodyWithinTheLimitIsStored) {
    const std::string batch = engine::net::EncodeEventBatch({EventWithContext("small")});
    RawConnection connection(backend_.Port());
    // The cut after ten bytes falls inside the JSON, so neither chunk parses alone and the server
    // has to join them.
    connection.Send(ChunkedPostHead("/events") + Chunk(batch.substr(0, 10)) +
                    Chunk(batch.substr(10)) + Chunk(""));
    const std::string answer = connection.ReceiveUntilClosed();
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(answer, HasSubstr(R"({"received":1,"stored":1})"));
    EXPECT_EQ(backend_.Events().Count(), 1u);
}

TEST_F(BackendBodyLimitTest, AChunkedBodyOverTheLimitIsRefusedAndNothingOfItStored) {
    // A well-formed batch, so only its size can be the reason to refuse it.
    const std::string batch =
        engine::net::EncodeEventBatch({EventWithContext(std::string(kLargestBody, 'x'))});
    RawConnection connection(backend_.Port());
    SendInChunks(connection, batch);
    const std::string answer = connection.ReceiveUntilClosed();
    // The server may cut the connection before the client reads its answer.
    if (!answer.empty()) {
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 413"));
    }
    EXPECT_EQ(backend_.Events().Count(), 0u);
    // A second request on a new connection shows that the refusal did not take the server down.
    EXPECT_EQ(Fetch(AuthorizedGet(backend_.Url() + "/info")).responseCode, 200);
}

TEST_F(BackendBodyLimitTest, ADeclaredLengthOverTheLimitIsRefusedBeforeTheBodyIsRead) {
    // Declares 100000000 bytes but sends two. A server that waited for the rest could not answer,
    // so the 413 must come from the header alone.
    const std::string answer = testing::Exchange(
        backend_.Port(),
        "POST /sinks/consent HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Authorization: Bearer " +
            std::string(TestBackend::kToken) + "\r\nContent-Length: 100000000\r\n\r\n{}");
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 413"));
}

// A well-formed batch of exactly `bytes` bytes: one event whose context fills what the rest
// leaves.
std::string BatchOfExactly(std::size_t bytes) {
    // Measures the batch with an empty context. An 'x' needs no escaping in JSON, so each one adds
    // exactly one byte and the remainder can be filled by subtraction. `bytes` must not be smaller
    // than this frame, or the unsigned difference wraps round.
    const std::size_t frame = engine::net::EncodeEventBatch({EventWithContext("")}).size();
    return engine::net::EncodeEventBatch({EventWithContext(std::string(bytes - frame, 'x'))});
}

// One way of sending a body of a chosen size, with the status it should get. The status also
// decides whether the event should be stored.
struct BodyAtTheLimitCase {
    const char* name;
    bool chunked;
    std::size_t overTheLimit;  // bytes beyond the largest body
    int status;
};

// Takes the parameter through WithParamInterface, because the base is already a test fixture and
// TestWithParam would bring in a second one.
class BackendBodyAtTheLimitTest : public BackendBodyLimitTest,
                                  public ::testing::WithParamInterface<BodyAtTheLimitCase> {};

// The limit is the largest body taken, whether the body declares its length or comes in chunks.
TEST_P(BackendBodyAtTheLimitTest, ABodyOfTheLimitIsStoredAndOneByteMoreRefused) {
    const BodyAtTheLimitCase& c = GetParam();
    const std::string batch = BatchOfExactly(kLargestBody + c.overTheLimit);
    // Guards the arithmetic of the helper: a batch one byte off would test the wrong side of the
    // limit.
    ASSERT_EQ(batch.size(), kLargestBody + c.overTheLimit);
    const std::string auth = "Authorization: Bearer " + std::string(TestBackend::kToken) +
                             "\r\nContent-Type: application/json\r\n";
    std::string answer;
    if (!c.chunked && c.status == 200) {
        answer = testing::Exchange(backend_.Port(),
                                   "POST /events HTTP/1.1\r\nHost: 127.0.0.1\r\n" + auth +
                                       "Content-Length: " + std::to_string(batch.size()) +
                                       "\r\nConnection: close\r\n\r\n" + batch);
    } else if (!c.chunked) {
        // Refused from its declared length: the body is not sent, so that the server's answer
        // cannot be lost to a reset while unread bytes are still arriving, and the server hears
        // at once that none will come.
        RawConnection connection(backend_.Port());
        connection.Send("POST /events HTTP/1.1\r\nHost: 127.0.0.1\r\n" + auth + "Content-Length: " +
                        std::to_string(batch.size()) + "\r\nConnection: close\r\n\r\n");
        // Tells the server that no more bytes follow while the reading side stays open for the
        // answer.
        connection.FinishSending();
        answer = connection.ReceiveUntilClosed(std::chrono::seconds(30));
    } else {
        // A chunked body over the limit is read to its end and dropped, then refused: the
        // answer comes once the closing chunk has arrived.
        RawConnection connection(backend_.Port());
        // One byte over the limit makes 128 full pieces of 64 KiB and a last chunk of a single
        // byte, so the limit is crossed only at the very end.
        SendInChunks(connection, batch);
        answer = connection.ReceiveUntilClosed(std::chrono::seconds(30));
    }
    // The message is cut to 200 characters to keep a failure readable.
    EXPECT_EQ(testing::SplitAnswer(answer).status, c.status) << answer.substr(0, 200);
    EXPECT_EQ(backend_.Events().Count(), c.status == 200 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BackendBodyAtTheLimitTest,
    ::testing::Values(BodyAtTheLimitCase{"declared_length_at_the_limit", false, 0, 200},
                      BodyAtTheLimitCase{"declared_length_one_byte_over", false, 1, 413},
                      BodyAtTheLimitCase{"chunked_at_the_limit", true, 0, 200},
                      BodyAtTheLimitCase{"chunked_one_byte_over", true, 1, 413}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackendSlowClientTest, ClientsTricklingBytesAreCutOffAndOthersStillServed) {
    backend::HttpServerLimits limits;
    // The head sent below has 37 bytes, so at one byte every 100 ms it takes about 3.7 seconds,
    // well past this limit. A deadline that started afresh with each byte would never expire.
    limits.requestReadTime = std::chrono::milliseconds(500);
    limits.threads = 2;
    TempFolder folder;
    TestBackend backend(folder.Path(), 0, limits);

    // Many more tricklers than threads: each keeps its connection busy for as long as it sends,
    // unless the whole request has to arrive within the read time.
    std::vector<std::unique_ptr<RawConnection>> tricklers;
    // 20 times 2 threads gives 40 connections.
    for (std::size_t i = 0; i < 20 * limits.threads; ++i) {
        tricklers.push_back(std::make_unique<RawConnection>(backend.Port()));
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        // The blank line that would end the headers is left out, so these requests are never
        // complete.
        const std::string request = "GET /info HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (std::size_t at = 0; !stop && at < request.size(); ++at) {
            for (auto& connection : tricklers) {
                connection->Send(request.substr(at, 1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    auto request = AuthorizedGet(backend.Url() + "/info");
    // Shorter than the ten seconds Fetch waits, so a starved request ends with its own time-out
    // and leaves an error text for the message below.
    request.timeout = std::chrono::seconds(8);
    const auto answer = Fetch(request);
    // The flag ends the loop early, and the join has to come before the connections are used again
    // here, since the thread sends on the same objects.
    stop = true;
    trickle.join();

    EXPECT_EQ(answer.responseCode, 200) << answer.error;
    for (auto& connection : tricklers) {
        EXPECT_TRUE(connection->ClosedByServer(std::chrono::seconds(5)));
    }
}

// The names are numbered, so no header repeats. 150 of them take 2440 bytes and 10000 take about
// 179 KB, so the first case is a matter of number far more than of size.
std::string ManyHeaders(std::size_t count) {
    std::string lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines += "X-Filler-" + std::to_string(i) + ": a\r\n";
    }
    return lines;
}

// Ends its own line but not the header block, so a request can go on with further headers or close
// with a blank line.
const std::string kTokenLine = std::string("Authorization: Bearer ") + TestBackend::kToken + "\r\n";

struct HostileRequestCase {
    const char* name;
    std::string head;  // sent without its body, and the connection left open for more
    int status;
};

// GoogleTest finds this by argument lookup and prints the case by name; otherwise it would dump
// the raw bytes of the struct.
void PrintTo(const HostileRequestCase& request, std::ostream* out) {
    *out << request.name;
}

// Every case gets a fresh server and folder, so a count of 0 events means that this very request
// stored nothing.
class BackendHostileRequestTest : public ::testing::TestWithParam<HostileRequestCase> {
  protected:
    TempFolder folder_;
    TestBackend backend_{folder_.Path()};
};

// Each is answered from what has arrived, while the client may still send: a server that waited
// for the rest (or for its read deadline, longer than the wait here) answers nothing in time.
TEST_P(BackendHostileRequestTest, IsAnsweredAtOnceWithItsStatus) {
    RawConnection connection(backend_.Port());
    connection.Send(GetParam().head);
    // The client neither closes nor finishes sending first, so the answer cannot have been
    // prompted by the end of its input.
    const auto answer = testing::SplitAnswer(connection.ReceiveUntilClosed());
    EXPECT_EQ(answer.status, GetParam().status) << answer.head;
    EXPECT_EQ(backend_.Events().Count(), 0u);
    EXPECT_EQ(Fetch(AuthorizedGet(backend_.Url() + "/info")).responseCode, 200);
}

// The length cases carry the token, so their 400 comes from the framing: a negative length, two
// that disagree, or a length next to chunks. The case without a token declares 1000000 bytes,
// below the body limit, so 401 is the only fitting refusal. With ten thousand headers the token
// comes last, and the answer is still 431 and not 401. The two oversized heads never reach their
// closing blank line, so they have to be refused while incomplete.
INSTANTIATE_TEST_SUITE_P(
    Requests, BackendHostileRequestTest,
    ::testing::Values(
        HostileRequestCase{"NegativeLength",
                           "POST /events HTTP/1.1\r\nHost: 127.0.0.1\r\n" + kTokenLine +
                               "Content-Length: -5\r\n\r\n",
                           400},
        HostileRequestCase{"TwoLengths",
                           "POST /events HTTP/1.1\r\nHost: 127.0.0.1\r\n" + kTokenLine +
                               "Content-Length: 5\r\nContent-Length: 70\r\n\r\n",
                           400},
        HostileRequestCase{"LengthBesideChunks",
                           "POST /events HTTP/1.1\r\nHost: 127.0.0.1\r\n" + kTokenLine +
                               "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n",
                           400},
        HostileRequestCase{"NoTokenBeforeABody",
                           "POST /events HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                           "Content-Length: 1000000\r\n\r\n",
                           401},
        HostileRequestCase{
            "TenThousandHeadersBeforeTheToken",
            "GET /info HTTP/1.1\r\nHost: 127.0.0.1\r\n" + ManyHeaders(10000) + kTokenLine + "\r\n",
            431},
        HostileRequestCase{
            "MoreHeadersThanServed",
            "GET /info HTTP/1.1\r\nHost: 127.0.0.1\r\n" + kTokenLine + ManyHeaders(150) + "\r\n",
            431},
        HostileRequestCase{"OneHeaderLargerThanAConnectionHolds",
                           "GET /info HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Large: " +
                               std::string(100000, 'a') + "\r\n",
                           431},
        HostileRequestCase{"TargetLongerThanAConnectionHolds",
                           "GET /" + std::string(100000, 'a') + " HTTP/1.1\r\n", 414}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackendConnectionsPerAddressTest, AnAddressHoldingTooManyConnectionsGets429AndOthersDoNot) {
    backend::HttpServerLimits limits;
    // With a limit of 2, the two held connections use up the address's share and the next one from
    // it is refused.
    limits.connectionsPerAddress = 2;
    TempFolder folder;
    TestBackend backend(folder.Path(), 0, limits);

    // Two idle connections from 127.0.0.1; the requests below come from there too, and from
    // another loopback address.
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 2; ++i) {
        held.push_back(std::make_unique<RawConnection>(backend.Port()));
    }
    // The server takes up the held connections in its own time, so an early probe may still get
    // 200. Polling waits for the state instead of assuming it.
    ASSERT_TRUE(testing::WaitUntil([&] {
        return testing::Request(backend.Port(), "GET", "/info", kTokenLine).status == 429;
    }));
    RawConnection elsewhere(backend.Port(), "127.0.0.2");
    elsewhere.Send("GET /info HTTP/1.1\r\nHost: 127.0.0.1\r\n" + kTokenLine + "\r\n");
    EXPECT_EQ(testing::SplitAnswer(elsewhere.ReceiveUntilClosed()).status, 200);

    // Destroying the connections gives the share back, but the server has to notice the closing
    // first, hence the second polling loop.
    held.clear();
    EXPECT_TRUE(testing::WaitUntil([&] {
        return testing::Request(backend.Port(), "GET", "/info", kTokenLine).status == 200;
    }));
}

// The value is kept as JSON text, so it can hold numbers that no C++ integer type of the event
// could carry.
struct OutOfRangeCase {
    const char* name;
    const char* field;
    const char* value;
};

class BackendNumberRangeTest : public ::testing::TestWithParam<OutOfRangeCase> {
  protected:
    TempFolder folder_;
    TestBackend backend_{folder_.Path()};
};

TEST_P(BackendNumberRangeTest, ANumberThatDoesNotFitIsRefusedWithItsReason) {
    // For the first case this gives {"events":[{"event_id":"a","event_name":"x","level":1e300}]},
    // a valid batch apart from the number.
    const std::string body = std::string(R"({"events":[{"event_id":"a","event_name":"x",")") +
                             GetParam().field + "\":" + GetParam().value + "}]}";
    // Starts from the authorised GET for its address and token, then turns it into a POST.
    platform::WebRequest request = AuthorizedGet(backend_.Url() + "/events");
    request.method = "POST";
    request.body = body;
    const auto answer = Fetch(request);
    EXPECT_EQ(answer.responseCode, 400) << body;
    // The answer has to name the offending field as well as the rule, so a client can tell which
    // number was wrong.
    EXPECT_THAT(answer.body, HasSubstr(GetParam().field));
    EXPECT_THAT(answer.body, HasSubstr("whole number"));
    EXPECT_EQ(backend_.Events().Count(), 0u);
}

// 4294967301 is 2^32 + 5, so cutting it to 32 bits would quietly store level 5. -2147483649 is one
// below the smallest 32-bit value, and 9223372036854775808 is 2^63, one above the largest 64-bit
// one.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BackendNumberRangeTest,
    ::testing::Values(OutOfRangeCase{"LevelFarTooLarge", "level", "1e300"},
                      OutOfRangeCase{"LevelPastTheInt32Range", "level", "4294967301"},
                      OutOfRangeCase{"LevelWithAFraction", "level", "3.5"},
                      OutOfRangeCase{"StageBelowTheInt32Range", "stage", "-2147483649"},
                      OutOfRangeCase{"ClientTimeFarTooLarge", "client_time_ms", "1e30"},
                      OutOfRangeCase{"ClientTimePastTheInt64Range", "client_time_ms",
                                     "9223372036854775808"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refusals above: the last values that still fit. The client time also
// shows that numbers do not pass through a double, which would round it up to 2^63.
TEST_F(BackendBodyLimitTest, NumbersAtTheEdgesOfTheirRangesAreStoredExactly) {
    platform::WebRequest request = AuthorizedGet(backend_.Url() + "/events");
    request.method = "POST";
    request.body = R"({"events":[{"event_id":"a","event_name":"x","level":2147483647,)"
                   R"("stage":-2147483648,"client_time_ms":9223372036854775807}]})";
    ASSERT_EQ(Fetch(request).responseCode, 200);
    const auto stored = backend_.Events().Latest(1).at(0).event;
    EXPECT_EQ(stored.level, 2147483647);
    // Written as a difference because 2147483648 does not fit an int, so the minus sign would
    // apply to a wider type.
    EXPECT_EQ(stored.stage, -2147483647 - 1);
    EXPECT_EQ(stored.clientTimeMs, INT64_MAX);
}

TEST_F(BackendBodyLimitTest, ADeeplyNestedBatchIsRefusedWhileItIsRead) {
    // A million brackets each way make about 2 MB, well under the body limit, and they are
    // balanced, so depth is the only reason left to refuse. A parser that recursed for each level
    // could run out of stack here.
    constexpr std::size_t kDepth = 1000000;
    platform::WebRequest request = AuthorizedGet(backend_.Url() + "/events");
    request.method = "POST";
    request.body = R"({"events":[{"event_id":"a","event_name":"x","context":)" +
                   std::string(kDepth, '[') + std::string(kDepth, ']') + "}]}";
    const auto answer = Fetch(request);
    EXPECT_EQ(answer.responseCode, 400);
    EXPECT_THAT(answer.body, HasSubstr("nested deeper"));
    EXPECT_EQ(backend_.Events().Count(), 0u);
}

struct HostCase {
    const char* host;
    bool loopback;
};

class LoopbackHostTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(LoopbackHostTest, OnlyAddressesOfThisMachineCountAsLoopback) {
    EXPECT_EQ(backend::IsLoopbackHost(GetParam().host), GetParam().loopback);
}

INSTANTIATE_TEST_SUITE_P(Hosts, LoopbackHostTest,
                         ::testing::Values(HostCase{"127.0.0.1", true},
                                           HostCase{"127.8.9.10", true}, HostCase{"::1", true},
                                           HostCase{"localhost", true},
                                           HostCase{"::ffff:127.0.0.1", true},
                                           HostCase{"0.0.0.0", false}, HostCase{"::", false},
                                           HostCase{"192.168.1.20", false},
                                           HostCase{"128.0.0.1", false},
                                           HostCase{"example.com", false}, HostCase{"", false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // not be empty. "::1" becomes "__1", and the empty host gets a word
                             // of its own.
                             std::string name = *info.param.host ? info.param.host : "empty";
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// Puts a line break after each line, so a phrase is found only when it stands within a single
// line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(BackendStartBannerTest, EveryInterfaceWithTheDevelopmentTokenIsAPlainWarning) {
    // The second argument says whether the development token is in use; with true, the banner must
    // warn about the token as well as the network.
    const std::string banner = Joined(backend::StartBanner("0.0.0.0", true));
    EXPECT_THAT(banner, HasSubstr("reachable from the network"));
    EXPECT_THAT(banner, HasSubstr("the development token is public"));
    EXPECT_THAT(banner, HasSubstr("SHOAL_BACKEND_TOKEN"));
}

TEST(BackendStartBannerTest, ARealTokenStillLeavesTheNetworkWarning) {
    // An address of one network interface is enough for the network warning; it does not take
    // 0.0.0.0.
    const std::string banner = Joined(backend::StartBanner("192.168.1.20", false));
    EXPECT_THAT(banner, HasSubstr("reachable from the network"));
    EXPECT_THAT(banner, Not(HasSubstr("token is public")));
}

TEST(BackendStartBannerTest, LoopbackNeedsNoWarning) {
    // Uses the development token on purpose: on loopback even that one calls for no warning.
    EXPECT_THAT(Joined(backend::StartBanner("127.0.0.1", true)), Not(HasSubstr("WARNING")));
}

}  // namespace
}  // namespace shoal
