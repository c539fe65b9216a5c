/*
 * Checks names that become parts of file paths: without slashes or a leading dot, a name can be
 * neither ".." nor a nested path.
 */
#include "backend/ConfigStore.h"

#include <algorithm>
#include <cctype>

namespace shoal::backend {

bool ConfigStore::IsPlainName(std::string_view name) {
    constexpr std::size_t kLongest = 64;
    if (name.empty() || name.size() > kLongest || name.front() == '.') {
        return false;
    }
    // Takes unsigned char because std::isalnum is undefined for most negative values.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '_' || c == '-';
    });
}

}  // namespace shoal::backend
