#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace shoal::sdk {

// Copies `key` into `field` when the object has it; an absent or null key keeps the default that
// the record's initialiser gave the field. A value of the wrong kind throws, so a damaged document
// is rejected as a whole rather than applied half-way.
template <class T>
void ReadField(const nlohmann::json& object, const char* key, T& field) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
        if (!it->is_object() && !it->is_array()) {
            throw std::invalid_argument(std::string("JSON member \"") + key + "\" is not a record");
        }
    }
    it->get_to(field);
}

}  // namespace shoal::sdk
