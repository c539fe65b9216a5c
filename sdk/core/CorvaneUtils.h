#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace shoal::sdk {

class CorvaneUtils {
  public:
    // Parses a JSON object into a fresh T; keys equal the field names and absent keys keep the
    // defaults of T. Throws on malformed text or when the root is not an object.
    template <class T>
    static T FromJson(const std::string& json) {
        const nlohmann::json document = nlohmann::json::parse(json);
        if (!document.is_object()) {
            throw std::invalid_argument("JSON document is not an object");
        }
        T record{};
        from_json(document, record);
        return record;
    }

    static std::string PlatformName() { return "android"; }
};

}  // namespace shoal::sdk
