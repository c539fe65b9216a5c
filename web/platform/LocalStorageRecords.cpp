/*
 * Reads and writes named texts by running short JavaScript blocks on the page's main thread, with
 * strings crossing as pointers into the module's memory. An exception thrown by localStorage is
 * caught there, so the caller sees a missing record or a false instead.
 */
#include "web/platform/LocalStorageRecords.h"

#include <emscripten.h>

#include "web/platform/MallocText.h"

namespace shoal::web {

std::optional<std::string> LocalStorageRecords::Read(const std::string& name) const {
    // A malloc'd copy of the record, or null when there is none.
    char* text = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT(
        {
            let value = null;
            try {
                value = localStorage.getItem(UTF8ToString($0));
            } catch (error) {
                console.warn("localStorage cannot be read: " + error);
            }
            return value == null ? 0 : allocateUTF8(value);
        },
        name.c_str()));
    return TakeMallocText(text);
}

bool LocalStorageRecords::Write(const std::string& name, const std::string& text) {
    return MAIN_THREAD_EM_ASM_INT(
               {
                   try {
                       // UTF8ToString stops at the first zero byte even when a length is given, so
                       // a text is stored whole only if it holds none.
                       localStorage.setItem(UTF8ToString($0), UTF8ToString($1, $2));
                       return 1;
                   } catch (error) {
                       console.warn("localStorage refused a write: " + error);
                       return 0;
                   }
               },
               name.c_str(), text.data(), text.size()) != 0;
}

}  // namespace shoal::web
