/*
 * Decides which web pages may read the backend's answers by comparing the Origin header with a
 * fixed list. The constructor passes each entry through IsOrigin, so a malformed setting fails at
 * once. For a request, IsPreflight recognises the browser's advance question and AnswerPreflight
 * replies to it, while Share adds the headers that let a page read an answer. Both rely on Allowed
 * for the decision.
 */
#include "backend/CrossOriginPolicy.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace shoal::backend {
namespace {

// How long a browser may keep a preflight's answer, in seconds.
constexpr const char* kPreflightMaxAge = "600";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsNameEdge(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z');
}
bool IsNameCharacter(char c) {
    return IsNameEdge(c) || c == '.' || c == '-';
}
bool IsAddressCharacter(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || c == ':' || c == '.';
}

}  // namespace

// Refuses upper case, a path or a trailing slash: browsers send none of these in an Origin header,
// and Allowed compares the text exactly.
bool IsOrigin(std::string_view text) {
    std::string_view rest;
    // Text with neither scheme leaves `rest` empty, which the empty host check below refuses.
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (text.substr(0, scheme.size()) == scheme) {
            rest = text.substr(scheme.size());
        }
    }
    // The host: a lower-case name or IPv4 address, or an IPv6 address in brackets.
    std::size_t hostEnd = 0;
    if (!rest.empty() && rest.front() == '[') {
        hostEnd = rest.find(']');
        if (hostEnd == std::string_view::npos || hostEnd == 1 ||
            !std::all_of(rest.begin() + 1, rest.begin() + hostEnd, IsAddressCharacter)) {
            return false;
        }
        // Steps past the bracket, so for "[::1]:8080" hostEnd becomes 5 and the port part starts
        // at the colon, as it does after a name.
        ++hostEnd;
    } else {
        // Without a colon find gives npos, which min turns into the full length: "localhost" gives
        // 9 and an empty port part.
        hostEnd = std::min(rest.find(':'), rest.size());
        const auto host = rest.substr(0, hostEnd);
        if (host.empty() || !IsNameEdge(host.front()) || !IsNameEdge(host.back()) ||
            !std::all_of(host.begin(), host.end(), IsNameCharacter)) {
            return false;
        }
    }
    // The port, when there is one: 1 to 65535 without a leading zero.
    const auto port = rest.substr(hostEnd);
    if (port.empty()) {
        return true;
    }
    // The port part is not empty here, so substr(1) cannot throw; a lone ":" leaves no digits and
    // is refused.
    const auto digits = port.substr(1);
    if (port.front() != ':' || digits.empty() || digits.size() > 5 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return false;
    }
    // At most five digits get this far, so the largest value is 99999 and stoi cannot overflow.
    return std::stoi(std::string(digits)) <= 65535;
}

CrossOriginPolicy::CrossOriginPolicy(std::vector<std::string> origins)
    : origins_(std::move(origins)) {
    for (const auto& origin : origins_) {
        if (!IsOrigin(origin)) {
            throw std::invalid_argument("\"" + origin +
                                        "\" is not an origin (scheme://host or "
                                        "scheme://host:port, e.g. http://127.0.0.1:8080)");
        }
    }
}

bool CrossOriginPolicy::IsPreflight(const httplib::Request& request) {
    // The header tells a browser's preflight from a plain OPTIONS request.
    return request.method == "OPTIONS" && request.has_header("Access-Control-Request-Method");
}

void CrossOriginPolicy::AnswerPreflight(const httplib::Request& request,
                                        httplib::Response& response) const {
    if (Allowed(request) == nullptr) {
        RefusePreflight(response);
        return;
    }
    // Sets the allowed origin, without which the browser would reject the preflight whatever the
    // other headers say.
    Share(request, response);
    response.status = 204;
    response.set_header("Access-Control-Allow-Methods", "GET, POST");
    // Both need naming: a cross-origin script may send neither a bearer token nor a JSON content
    // type without this permission.
    response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.set_header("Access-Control-Max-Age", kPreflightMaxAge);
}

void CrossOriginPolicy::RefusePreflight(httplib::Response& response) {
    response.status = 403;
    response.set_content(R"({"error":"this origin may not call the backend here"})",
                         "application/json");
}

void CrossOriginPolicy::Share(const httplib::Request& request, httplib::Response& response) const {
    if (origins_.empty()) {
        return;
    }
    // The answer differs by origin, so a cache in between must not hand one origin's to another.
    response.set_header("Vary", "Origin");
    // The header can carry just one origin, so the matching one is echoed instead of the list. For
    // other pages it is left out, and the browser then withholds the answer from the script.
    if (const auto* origin = Allowed(request)) {
        response.set_header("Access-Control-Allow-Origin", *origin);
    }
}

// A request without an Origin header gives an empty string, which matches nothing because IsOrigin
// keeps empty entries out of the list. The pointer leads into origins_, so it must not outlive the
// policy.
const std::string* CrossOriginPolicy::Allowed(const httplib::Request& request) const {
    const auto origin = request.get_header_value("Origin");
    const auto found = std::find(origins_.begin(), origins_.end(), origin);
    return found != origins_.end() ? &*found : nullptr;
}

}  // namespace shoal::backend
