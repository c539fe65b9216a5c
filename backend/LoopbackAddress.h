#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shoal::backend {

// True for "localhost" and for addresses of this machine only (127.0.0.0/8, ::1 and its
// IPv4-mapped form). Anything else, including 0.0.0.0 and ::, may be reached from the network.
bool IsLoopbackHost(std::string_view host);

// The host of a Host header, without its port and the brackets of an IPv6 address.
std::string_view HostWithoutPort(std::string_view hostHeader);

// What the backend says at start beside its URL: where it listens, where it stores, where the
// token comes from, and plainly when it can be reached from the network.
std::vector<std::string> StartBanner(const std::string& host, bool developmentToken);

}  // namespace shoal::backend
