// Case mapping in the browser: JavaScript's full Unicode mapping (the same root rules as ICU's),
// so the module carries no ICU data. Text that is not UTF-8 decodes to U+FFFD.
#include "sdk/backend/UnicodeCase.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// Returns a malloc'd UTF-8 copy of the mapped text; its length goes to *size.
EM_JS(char*, shoal_map_case, (const char* text, int length, int upper, int* size), {
    const bytes = HEAPU8.slice(text, text + length);
    const decoded = new TextDecoder("utf-8").decode(bytes);
    const mapped = upper ? decoded.toUpperCase() : decoded.toLowerCase();
    const encoded = new TextEncoder().encode(mapped);
    const out = _malloc(encoded.length + 1);
    HEAPU8.set(encoded, out);
    HEAP32[size >> 2] = encoded.length;
    return out;
});

std::string Map(std::string_view utf8, bool upper) {
    int size = 0;
    std::unique_ptr<char, decltype(&std::free)> mapped(
        shoal_map_case(utf8.data(), static_cast<int>(utf8.size()), upper ? 1 : 0, &size),
        &std::free);
    return std::string(mapped.get(), static_cast<std::size_t>(size));
}

}  // namespace

namespace shoal::sdk {

std::string ToUpperText(std::string_view utf8) {
    return Map(utf8, true);
}

std::string ToLowerText(std::string_view utf8) {
    return Map(utf8, false);
}

}  // namespace shoal::sdk
