/*
 * Decides from scheme and host whether a URL may be requested, and words the reason when it may
 * not. The decision rests on the parsed parts, not on a search in the raw text.
 */
#include "engine/net/RequestUrlPolicy.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/net/UrlParts.h"

namespace shoal::engine::net {
namespace {

bool IsLoopbackHost(std::string_view host) {
    constexpr std::array<std::string_view, 4> loopback{"127.0.0.1", "[::1]", "::1", "localhost"};
    // Whole names are compared, so localhost matches but localhost.example does not.
    return std::find(loopback.begin(), loopback.end(), host) != loopback.end();
}

}  // namespace

std::optional<std::string> RefusalReason(const std::string& url) {
    const std::optional<UrlParts> parts = ParseUrlParts(url);
    if (!parts || parts->host.empty()) {
        return "invalid URL: " + url;
    }
    if (parts->scheme == "https") {
        return std::nullopt;
    }
    if (parts->scheme == "http") {
        if (IsLoopbackHost(parts->host)) {
            return std::nullopt;
        }
        return "refused plain http to " + parts->host +
               ": only https, or http to 127.0.0.1, ::1 or localhost, is allowed";
    }
    return "unsupported URL scheme '" + parts->scheme + "' in " + url;
}

}  // namespace shoal::engine::net
