#pragma once

#include <optional>
#include <string>

namespace shoal::engine::net {

struct UrlParts {
    std::string scheme;  // lower case, without ':'
    std::string host;    // lower case; an IPv6 address keeps its brackets
};

// The scheme and host of an absolute URL, or nothing when `url` is not one. The desktop reads
// URLs with libcurl, the browser with its own URL parser.
std::optional<UrlParts> ParseUrlParts(const std::string& url);

}  // namespace shoal::engine::net
