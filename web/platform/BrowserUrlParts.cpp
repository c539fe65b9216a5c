// URLs read by the browser's own parser (the WHATWG URL of every page and worker).
#include <emscripten.h>

#include "engine/net/UrlParts.h"
#include "web/platform/MallocText.h"

namespace shoal::engine::net {
namespace {

// A malloc'd "scheme host" text (both lower case already), or null when `url` is not absolute.
char* SchemeAndHost(const std::string& url) {
    return reinterpret_cast<char*>(EM_ASM_INT(
        {
            let parsed;
            try {
                parsed = new URL(UTF8ToString($0));
            } catch (error) {
                return 0;
            }
            // The protocol ends with its colon.
            return allocateUTF8(parsed.protocol.slice(0, -1) + " " + parsed.hostname);
        },
        url.c_str()));
}

}  // namespace

std::optional<UrlParts> ParseUrlParts(const std::string& url) {
    const std::optional<std::string> text = web::TakeMallocText(SchemeAndHost(url));
    if (!text) {
        return std::nullopt;
    }
    const std::string& both = *text;
    const auto space = both.find(' ');
    return UrlParts{both.substr(0, space), both.substr(space + 1)};
}

}  // namespace shoal::engine::net
