/*
 * Checks how the scripted request double turns a script into an answer. A script is stored under a
 * URL first; Send then returns an operation whose IsDone both reports progress and advances it, so
 * a test polls or waits before it reads the response. Held URLs work differently: their operations
 * stay open until Complete hands over an answer, which may come from a second thread. Each test
 * builds its own double, so scripts and recorded requests do not carry over.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/net/testing/FakeWebRequests.h"

namespace shoal {
namespace {

using engine::net::testing::FakeWebRequests;
using platform::WebRequest;
using platform::WebResult;

WebRequest Get(std::string url) {
    WebRequest request;
    request.url = std::move(url);
    return request;
}

TEST(FakeWebRequestsTest, AnswersAfterTheScriptedNumberOfPolls) {
    FakeWebRequests web;
    web.Respond("https://host/config", FakeWebRequests::Ok("{}"), 2);
    // The script has no query and the request does: the double matches it by the part before the
    // question mark, yet records the URL in full.
    const auto operation = web.Send(Get("https://host/config?request_id=123"));
    // The scripted 2 counts the polls that answer false, so each IsDone call here matters: false,
    // false, then true.
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(operation->IsDone());
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Response().result, WebResult::Success);
    EXPECT_EQ(operation->Response().body, "{}");
    EXPECT_EQ(web.Requests().at(0).url, "https://host/config?request_id=123");
}

TEST(FakeWebRequestsTest, FullUrlScriptsWinOverQuerylessOnes) {
    FakeWebRequests web;
    web.Respond("https://host/a", FakeWebRequests::Status(404, "missing"));
    web.Respond("https://host/a?x=1", FakeWebRequests::Ok("one"));
    const auto exact = web.Send(Get("https://host/a?x=1"));
    // No script names x=2, so this request falls back to the queryless script and its 404.
    const auto other = web.Send(Get("https://host/a?x=2"));
    ASSERT_TRUE(exact->IsDone());
    ASSERT_TRUE(other->IsDone());
    EXPECT_EQ(exact->Response().body, "one");
    EXPECT_EQ(other->Response().result, WebResult::ProtocolError);
    EXPECT_EQ(other->Response().responseCode, 404);
}

TEST(FakeWebRequestsTest, UnscriptedUrlsFailAsUnreachable) {
    FakeWebRequests web;
    const auto operation = web.Send(Get("https://nowhere/"));
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Response().result, WebResult::ConnectionError);
}

TEST(FakeWebRequestsTest, HeldRequestsWaitForCompletion) {
    FakeWebRequests web;
    web.Hold("https://host/info");
    const auto first = web.Send(Get("https://host/info"));
    const auto second = web.Send(Get("https://host/info"));
    EXPECT_FALSE(first->IsDone());
    EXPECT_FALSE(first->Wait(std::chrono::milliseconds(1)));
    EXPECT_EQ(web.HeldCount("https://host/info"), 2u);

    std::thread answer([&web] { web.Complete("https://host/info", FakeWebRequests::Ok("1")); });
    EXPECT_TRUE(first->Wait(std::chrono::seconds(5)));
    answer.join();
    EXPECT_EQ(first->Response().body, "1");
    // One Complete settles one request, the oldest first, so the second is still open here.
    EXPECT_FALSE(second->IsDone());
    EXPECT_TRUE(web.Complete("https://host/info", FakeWebRequests::Unreachable()));
    EXPECT_EQ(second->Response().result, WebResult::ConnectionError);
    // Both held requests have been answered by now, so a further Complete finds nobody waiting and
    // returns false.
    EXPECT_FALSE(web.Complete("https://host/info", FakeWebRequests::Ok("")));
}

}  // namespace
}  // namespace shoal
