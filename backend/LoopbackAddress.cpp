/*
 * Tells whether a host means this machine alone, cuts the host out of a Host header, and words the
 * start banner, whose warnings depend on that first test. No name is resolved: one other than
 * "localhost" counts as reachable from the network.
 */
#include "backend/LoopbackAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>

namespace shoal::backend {

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost") {
        return true;
    }
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) {
            return true;
        }
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

std::string_view HostWithoutPort(std::string_view hostHeader) {
    if (!hostHeader.empty() && hostHeader.front() == '[') {
        const auto close = hostHeader.find(']');
        // For "[::1]:80" close is 4 and substr(1, 3) gives "::1"; a bracket that is not closed
        // gives an empty host, which IsLoopbackHost refuses.
        return close == std::string_view::npos ? std::string_view()
                                               : hostHeader.substr(1, close - 1);
    }
    return hostHeader.substr(0, hostHeader.find(':'));
}

std::vector<std::string> StartBanner(const std::string& host, bool developmentToken) {
    std::vector<std::string> lines = {
        developmentToken ? "token:   the development token (set SHOAL_BACKEND_TOKEN to override it)"
                         : "token:   from SHOAL_BACKEND_TOKEN or SHOAL_BACKEND_TOKEN_FILE"};
    if (!IsLoopbackHost(host)) {
        lines.push_back("WARNING: listening on " + host +
                        ", so this backend is reachable from the network.");
        if (developmentToken) {
            lines.push_back(
                "WARNING: the development token is public: anyone who can reach this address can "
                "read and write its data. Set a real token in SHOAL_BACKEND_TOKEN or "
                "SHOAL_BACKEND_TOKEN_FILE (see README.md).");
        }
    }
    return lines;
}

}  // namespace shoal::backend
