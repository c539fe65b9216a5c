#include "engine/net/RequestUrlPolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string_view>

namespace shoal::engine::net {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

std::optional<std::string> UrlPart(CURLU* url, CURLUPart part) {
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr) {
        return std::nullopt;
    }
    std::unique_ptr<char, CurlTextDeleter> owned(raw);
    std::string text(raw);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsLoopbackHost(std::string_view host) {
    constexpr std::array<std::string_view, 4> loopback{"127.0.0.1", "[::1]", "::1", "localhost"};
    return std::find(loopback.begin(), loopback.end(), host) != loopback.end();
}

}  // namespace

std::optional<std::string> RefusalReason(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // Without a scheme curl would guess one; a request must say which it means.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return "invalid URL: " + url;
    }
    const auto scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    const auto host = UrlPart(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host) {
        return "invalid URL: " + url;
    }
    if (*scheme == "https") {
        return std::nullopt;
    }
    if (*scheme == "http") {
        if (IsLoopbackHost(*host)) {
            return std::nullopt;
        }
        return "refused plain http to " + *host +
               ": only https, or http to 127.0.0.1, ::1 or localhost, is allowed";
    }
    return "unsupported URL scheme '" + *scheme + "' in " + url;
}

}  // namespace shoal::engine::net
