/*
 * Gives the SHOAL_ENGINE_VERSION macro, defined elsewhere, a typed compile-time constant.
 */
#pragma once

#include <string_view>

namespace shoal::engine {

inline constexpr std::string_view kEngineVersion = SHOAL_ENGINE_VERSION;

}  // namespace shoal::engine
