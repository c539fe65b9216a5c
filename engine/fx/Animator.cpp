/*
 * Stores float parameters as id and value pairs, with names reduced to ids by hashing. Two names
 * with the same hash would share one value.
 */
#include "engine/fx/Animator.h"

#include <cstdint>

namespace shoal::engine {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Going through unsigned char keeps bytes above 127 from sign-extending and flipping the
        // upper hash bits, whatever the platform's char is.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetFloat(int id, float value) {
    for (auto& [key, stored] : floats_) {
        if (key == id) {
            stored = value;
            return;
        }
    }
    // Reached only when the id is absent, so each id has one entry.
    floats_.emplace_back(id, value);
}

float Animator::GetFloat(int id) const {
    for (const auto& [key, stored] : floats_) {
        if (key == id) {
            return stored;
        }
    }
    return 0.0f;
}

bool Animator::HasParameter(int id) const {
    for (const auto& [key, stored] : floats_) {
        if (key == id) {
            return true;
        }
    }
    return false;
}

}  // namespace shoal::engine
