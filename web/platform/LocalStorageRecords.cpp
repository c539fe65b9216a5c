#include "web/platform/LocalStorageRecords.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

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
            if (value == null) {
                return 0;
            }
            const size = lengthBytesUTF8(value) + 1;
            const copy = _malloc(size);
            stringToUTF8(value, copy, size);
            return copy;
        },
        name.c_str()));
    if (text == nullptr) {
        return std::nullopt;
    }
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return std::string(owned.get());
}

bool LocalStorageRecords::Write(const std::string& name, const std::string& text) {
    return MAIN_THREAD_EM_ASM_INT(
               {
                   try {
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
