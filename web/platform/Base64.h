#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shoal::web {

// Standard base64 with padding (RFC 4648), for bytes kept in the browser's text storage.
std::string EncodeBase64(std::string_view bytes);
// Nothing when `text` is not base64 of that form.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace shoal::web
