#pragma once

#include <cstddef>
#include <string>

#include "platform/IWebRequests.h"

namespace shoal::engine::net {

// What a server answered with `status`: a status of 400 or more is a protocol error, with the
// status as its reason.
platform::WebResponse Answered(long status, std::string body);
// No answer at all: refused, unreachable, timed out, cancelled, or a URL that may not be asked.
platform::WebResponse Unanswered(std::string why);
// An answer cut off at the request's `largestAnswer`: no usable answer either.
platform::WebResponse TooLarge(std::size_t largest);

}  // namespace shoal::engine::net
