#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace shoal::backend {

// The Remote Config stand-in's answer: {"version": "<text>", "values": {"key": "text", ...}}.
// The document a game has none: version "0", no values.
nlohmann::json EmptyFirebaseRemoteConfig();

// Checks a game's firebase-remote-config.json and returns just the version and the values.
// Throws std::invalid_argument saying what is wrong with it.
nlohmann::json ParseFirebaseRemoteConfig(std::string_view text);

}  // namespace shoal::backend
