#pragma once

#include <httplib.h>

#include <string>
#include <string_view>
#include <vector>

namespace shoal::backend {

// True for an origin as a browser sends it: http or https, a lower-case host and an optional
// port, nothing after it (no slash, no path). "null" and "*" are not origins a page can be
// trusted under.
bool IsOrigin(std::string_view text);

// Which pages of other origins may read the backend's answers (CORS). The browser game is served
// from its own site server, so its requests are cross-origin; the origins are matched exactly
// (scheme, host and port) and nothing else is answered. No credentials are ever allowed: the
// page sends the bearer token in a header, and the login cookie must stay this machine's
// browser's alone.
class CrossOriginPolicy {
  public:
    // Throws std::invalid_argument naming the first text that is not an origin.
    explicit CrossOriginPolicy(std::vector<std::string> origins);

    // A preflight: the browser asking, without the token, whether it may send a request.
    static bool IsPreflight(const httplib::Request& request);

    // 204 with the methods, headers and how long the answer may be kept for an allowed origin;
    // 403 for any other.
    void AnswerPreflight(const httplib::Request& request, httplib::Response& response) const;
    static void RefusePreflight(httplib::Response& response);

    // Lets the page read this answer when it comes from an allowed origin.
    void Share(const httplib::Request& request, httplib::Response& response) const;

  private:
    const std::string* Allowed(const httplib::Request& request) const;

    std::vector<std::string> origins_;
};

}  // namespace shoal::backend
