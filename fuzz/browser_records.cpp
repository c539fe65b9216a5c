// The records the browser build keeps in the page's storage (saved game, backend outbox, data
// folder), which a person or another script on the page's origin can change at will: each reader
// either refuses a text or reads something that, written again, reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz/support/FuzzInput.h"
#include "web/platform/RecordFormats.h"

namespace {

template <class Read, class Write>
void CheckRoundTrip(const std::string& text, Read read, Write write) {
    std::string written;
    try {
        written = write(read(text));
    } catch (const std::exception&) {
        return;  // refused: the store keeps it aside and starts afresh
    }
    if (write(read(written)) != written) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = shoal::fuzz::Text(data, size);
    CheckRoundTrip(text, shoal::web::ReadPreferencesRecord, shoal::web::WritePreferencesRecord);
    CheckRoundTrip(text, shoal::web::ReadOutboxRecord, shoal::web::WriteOutboxRecord);
    CheckRoundTrip(text, shoal::web::ReadFolderRecord, shoal::web::WriteFolderRecord);
    return 0;
}
