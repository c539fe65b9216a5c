/*
 * Reads the scheme and host of a URL through libcurl's URL interface and returns both in lower
 * case, or nothing when parsing fails or either part is missing.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/net/UrlParts.h"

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
    // curl allocated this text, so curl_free has to release it; the caller gets a copy.
    std::unique_ptr<char, CurlTextDeleter> owned(raw);
    std::string text(raw);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<UrlParts> ParseUrlParts(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // Without a scheme curl would guess one; a request must say which it means.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    auto host = UrlPart(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host) {
        return std::nullopt;
    }
    return UrlParts{std::move(*scheme), std::move(*host)};
}

}  // namespace shoal::engine::net
