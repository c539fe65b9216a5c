#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace shoal::engine::net {

// Parses outside input whose nesting is bounded: deeper input is refused while it is read, before
// millions of nested values are built only to be turned down. Time and memory stay linear in the
// text (the library's callback parser, the other way to bound depth, is quadratic in the length
// of an array). Throws std::invalid_argument for a malformed text or one nested deeper than
// `deepest` levels (a top-level object or array is level 1).
nlohmann::json ParseDepthLimited(std::string_view text, int deepest);

}  // namespace shoal::engine::net
