/*
 * Builds the response values that the transports return, so that success, HTTP errors and missing
 * answers look alike whichever transport made them.
 */
#include "engine/net/WebResponses.h"

#include <utility>

namespace shoal::engine::net {

platform::WebResponse Answered(long status, std::string body) {
    platform::WebResponse response;
    response.responseCode = status;
    response.body = std::move(body);
    // A 302 counts as Success, while 404 becomes ProtocolError with "HTTP 404"; the body is kept
    // in both cases.
    if (status >= 400) {
        response.result = platform::WebResult::ProtocolError;
        response.error = "HTTP " + std::to_string(status);
    } else {
        response.result = platform::WebResult::Success;
    }
    return response;
}

platform::WebResponse TooLarge(std::size_t largest) {
    return Unanswered("the answer is larger than " + std::to_string(largest) +
                      " bytes, the most this request takes");
}

platform::WebResponse Unanswered(std::string why) {
    platform::WebResponse response;
    response.result = platform::WebResult::ConnectionError;
    response.error = std::move(why);
    return response;
}

}  // namespace shoal::engine::net
