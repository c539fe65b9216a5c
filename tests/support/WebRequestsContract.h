/*
 * Holds a web request implementation to one set of results: a status below 400 is a success, 400
 * and above is a protocol error, and no usable answer is a connection error with code 0. Each test
 * takes a URL from its Web, sends a request through the fixture and blocks until the operation is
 * done, then checks the response or what the server received. The tests are patterns and run only
 * for the Web types with which a source file instantiates them.
 */
#pragma once

// What every implementation of platform::IWebRequests promises its callers, whether the answer
// comes from a script, from libcurl or from the page's fetch. An implementation's test file
// instantiates the suite with a web:
//
//   struct Web {
//       platform::IWebRequests& Requests();                // the implementation under test
//       std::string Answering(long code, std::string body); // a URL answered with that status
//                                                           // and body ("" for a 204)
//       std::string Unreachable();                          // a URL where nothing answers
//       std::vector<platform::WebRequest> Received() const; // what reached the server, in order;
//                                                           // url is the request target
//   };
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, WebRequestsContract, ::testing::Types<Web>);
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/IWebRequests.h"

namespace shoal::testing {

// A header's value as the server saw it; names are compared without case, as HTTP does (a
// browser's fetch sends them in lower case).
inline std::string HeaderValue(const platform::WebRequest& request, const std::string& name) {
    // The four-iterator form of equal compares lengths too, so "X-Shoal" does not match
    // "X-Shoal-Try". Taking unsigned char keeps tolower defined for bytes above 127.
    const auto sameName = [&name](const auto& header) {
        return std::equal(
            header.first.begin(), header.first.end(), name.begin(), name.end(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    };
    const auto found = std::find_if(request.headers.begin(), request.headers.end(), sameName);
    // The first match wins when a header repeats. A missing header reads "(none)", which keeps it
    // apart from one sent with an empty value.
    return found == request.headers.end() ? "(none)" : found->second;
}

// GoogleTest builds a new fixture, and with it a new Web, for each test. The test of what reaches
// the server relies on this when it expects exactly one received request.
template <class Web>
class WebRequestsContract : public ::testing::Test {
  protected:
    // Sends one request and waits at most ten seconds for it. The request is taken by value, so a
    // caller can change its own copy and send again, as the size test does. The checks do not end
    // the test: after a timeout the response is still read and the caller's own expectations run
    // as well.
    platform::WebResponse Fetch(platform::WebRequest request) {
        const auto operation = web.Requests().Send(std::move(request));
        EXPECT_TRUE(operation->Wait(std::chrono::seconds(10)));
        EXPECT_TRUE(operation->IsDone()) << "done once Wait said so";
        return operation->Response();
    }
    platform::WebResponse Get(const std::string& url) {
        platform::WebRequest request;
        request.url = url;
        return Fetch(request);
    }

    Web web;
};

TYPED_TEST_SUITE_P(WebRequestsContract);

TYPED_TEST_P(WebRequestsContract, AnAnswerUnderFourHundredIsASuccessWithItsCodeAndBody) {
    for (const long code : {200L, 201L, 202L}) {
        SCOPED_TRACE(code);
        const platform::WebResponse response = this->Get(this->web.Answering(code, "served"));
        EXPECT_EQ(response.result, platform::WebResult::Success);
        EXPECT_EQ(response.responseCode, code);
        EXPECT_EQ(response.body, "served");
        EXPECT_THAT(response.error, ::testing::IsEmpty());
    }
}

TYPED_TEST_P(WebRequestsContract, AnAnswerOfFourHundredOrMoreIsAProtocolErrorWithItsCodeAndBody) {
    for (const long code : {400L, 401L, 404L, 408L, 413L, 429L, 500L, 503L}) {
        SCOPED_TRACE(code);
        const platform::WebResponse response = this->Get(this->web.Answering(code, "refused"));
        EXPECT_EQ(response.result, platform::WebResult::ProtocolError);
        EXPECT_EQ(response.responseCode, code);
        EXPECT_EQ(response.body, "refused") << "the server's reason reaches the caller";
        // An error status fills both texts: the body carries what the server said, and error must
        // be non-empty besides, while a success leaves error empty.
        EXPECT_THAT(response.error, ::testing::Not(::testing::IsEmpty()));
    }
}

// The largest answer a request takes is a bound that includes its own size.
TYPED_TEST_P(WebRequestsContract, AnAnswerLongerThanTheRequestTakesFailsAndOneThatFitsIsWhole) {
    platform::WebRequest request;
    request.url = this->web.Answering(200, "0123456789");
    request.largestAnswer = 10;
    const platform::WebResponse fits = this->Fetch(request);
    EXPECT_EQ(fits.result, platform::WebResult::Success);
    EXPECT_EQ(fits.body, "0123456789");

    // The body is ten bytes, so the limit of 10 above lets it through and 9 must refuse it. The
    // refusal is complete: neither the 200 the server sent nor the first nine bytes may show in
    // the response, so a caller cannot mistake a cut answer for a whole one.
    request.largestAnswer = 9;
    const platform::WebResponse tooLong = this->Fetch(request);
    EXPECT_EQ(tooLong.result, platform::WebResult::ConnectionError);
    EXPECT_EQ(tooLong.responseCode, 0);
    EXPECT_THAT(tooLong.body, ::testing::IsEmpty());
    EXPECT_THAT(tooLong.error, ::testing::Not(::testing::IsEmpty()));
}

TYPED_TEST_P(WebRequestsContract, NoAnswerIsAConnectionErrorWithoutACodeButWithAReason) {
    const platform::WebResponse response = this->Get(this->web.Unreachable());
    EXPECT_EQ(response.result, platform::WebResult::ConnectionError);
    EXPECT_EQ(response.responseCode, 0);
    EXPECT_THAT(response.error, ::testing::Not(::testing::IsEmpty()));
}

TYPED_TEST_P(WebRequestsContract, TheMethodTargetHeadersAndBodyReachTheServerAsSent) {
    platform::WebRequest post;
    post.method = "POST";
    // The query is appended to the finished URL, so Answering must return one without a query, and
    // its server must still recognise the address with "?batch=7" behind it.
    post.url = this->web.Answering(200, "taken") + "?batch=7";
    post.headers = {{"Content-Type", "application/json"}, {"X-Shoal-Try", "3"}};
    post.body = R"({"events":[{"event_id":"e-1"}]})";
    const platform::WebResponse response = this->Fetch(post);
    EXPECT_EQ(response.result, platform::WebResult::Success);

    const auto received = this->web.Received();
    // This has to end the test on a mismatch, because the lines below index the first element.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    // Only a part and the end of the target are compared, which leaves a Web free to put a prefix
    // before "/status/200", though it must use that path form for its statuses.
    EXPECT_THAT(received[0].url, ::testing::AllOf(::testing::HasSubstr("/status/200"),
                                                  ::testing::EndsWith("?batch=7")));
    EXPECT_EQ(HeaderValue(received[0], "X-Shoal-Try"), "3");
    EXPECT_EQ(HeaderValue(received[0], "Content-Type"), "application/json");
    EXPECT_EQ(received[0].body, post.body);
}

TYPED_TEST_P(WebRequestsContract, RequestsAnswerIndependentlyInWhateverOrderTheyAreRead) {
    std::vector<std::shared_ptr<platform::IWebOperation>> operations;
    for (const long code : {200L, 404L, 201L, 500L}) {
        platform::WebRequest request;
        request.url = this->web.Answering(code, "answer-" + std::to_string(code));
        // All four are sent before the first wait, so an implementation has to keep several
        // operations open at once.
        operations.push_back(this->web.Requests().Send(request));
    }
    // The index is tested before it is lowered, so for four operations the body sees 3, 2, 1 and
    // 0, and the unsigned value is never used after it wraps.
    for (std::size_t i = operations.size(); i-- > 0;) {
        ASSERT_TRUE(operations[i]->Wait(std::chrono::seconds(10)));
    }
    // The same order as the requests were sent in. Each body names its own code, so an answer
    // handed to the wrong operation shows up here.
    const long codes[] = {200, 404, 201, 500};
    for (std::size_t i = 0; i < operations.size(); ++i) {
        EXPECT_EQ(operations[i]->Response().responseCode, codes[i]);
        EXPECT_EQ(operations[i]->Response().body, "answer-" + std::to_string(codes[i]));
    }
}

// A new test must be added to this list as well; GoogleTest reports a defined pattern that is left
// out as an error when the program runs.
REGISTER_TYPED_TEST_SUITE_P(WebRequestsContract,
                            AnAnswerUnderFourHundredIsASuccessWithItsCodeAndBody,
                            AnAnswerOfFourHundredOrMoreIsAProtocolErrorWithItsCodeAndBody,
                            AnAnswerLongerThanTheRequestTakesFailsAndOneThatFitsIsWhole,
                            NoAnswerIsAConnectionErrorWithoutACodeButWithAReason,
                            TheMethodTargetHeadersAndBodyReachTheServerAsSent,
                            RequestsAnswerIndependentlyInWhateverOrderTheyAreRead);

}  // namespace shoal::testing
