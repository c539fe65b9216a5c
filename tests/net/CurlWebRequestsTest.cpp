#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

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
    SilentServer() : listener_(testing::ListenOnLoopback(8)) {}
    ~SilentServer() { close(listener_.socket); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(listener_.port) + "/"; }

  private:
    testing::LoopbackListener listener_;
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
        operations.push_back(web_.Send(AuthorizedGet(backend_.Url() + "/info")));
    }
    for (const auto& operation : operations) {
        EXPECT_EQ(Finish(operation).responseCode, 200);
    }
}

TEST_F(CurlWebRequestsTest, PostsTheBody) {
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
    EXPECT_FALSE(operation->IsDone());
    ASSERT_TRUE(operation->Wait(std::chrono::seconds(5)));
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(operation->Response().result, WebResult::ConnectionError);
    EXPECT_THAT(operation->Response().error, HasSubstr("timed out"));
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
        request.timeout = std::chrono::seconds(30);
        operation = web.Send(request);
    }
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Response().result, WebResult::ConnectionError);
    EXPECT_THAT(operation->Response().error, HasSubstr("cancelled"));
}

TEST(CurlWebRequestsPolicyTest, RefusedUrlsFailAtOnceWithTheReason) {
    CurlWebRequests web;
    WebRequest request;
    request.url = "http://example.com/mobile/configs/g/1";
    const auto operation = web.Send(request);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Response().result, WebResult::ConnectionError);
    EXPECT_THAT(operation->Response().error, HasSubstr("only https"));
}

}  // namespace
}  // namespace shoal
