#pragma once

#include <optional>
#include <string>

namespace shoal::engine::net {

// Requests go out over HTTPS; plain HTTP is allowed only to this machine, where the development
// backend runs. Returns why `url` is refused, or nothing when it may be requested.
std::optional<std::string> RefusalReason(const std::string& url);

}  // namespace shoal::engine::net
