/*
 * Turns a game's remote config text into a checked document of just a version and values, and
 * supplies an empty one of the same shape.
 */
#include "backend/FirebaseRemoteConfig.h"

#include <stdexcept>
#include <string>

namespace shoal::backend {

using nlohmann::json;

json EmptyFirebaseRemoteConfig() {
    return json{{"version", "0"}, {"values", json::object()}};
}

json ParseFirebaseRemoteConfig(std::string_view text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        // Callers then have one exception type to handle for bad syntax and bad content.
        throw std::invalid_argument(error.what());
    }
    if (!document.is_object() || !document.contains("version") ||
        !document.at("version").is_string()) {
        throw std::invalid_argument("it needs a \"version\" text");
    }
    if (!document.contains("values") || !document.at("values").is_object()) {
        throw std::invalid_argument("it needs a \"values\" object");
    }
    for (const auto& [key, value] : document.at("values").items()) {
        if (!value.is_string()) {
            throw std::invalid_argument("value \"" + key + "\" is not a text");
        }
    }
    // Built anew, so other top-level keys are dropped: {"version":"3","values":{},"note":"x"}
    // loses its note.
    return json{{"version", document.at("version")}, {"values", document.at("values")}};
}

}  // namespace shoal::backend
