// The rows of prefs.db, the saved progress: every value of every type the file can hold under a
// key, read back by a store that opens the file, then one more save.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/storage/SqlitePreferenceStore.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/ScratchFolder.h"
#include "fuzz/support/SqlRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using shoal::engine::SqlitePreferenceStore;
    const auto quiet = [](const std::string&) {};
    const shoal::fuzz::ScratchFolder folder;
    { SqlitePreferenceStore created(folder.path, quiet); }
    const std::string input = shoal::fuzz::Text(data, size);
    shoal::fuzz::SqlRows::Insert(folder.path / SqlitePreferenceStore::kFileName, "prefs", 3, input);

    SqlitePreferenceStore store(folder.path, quiet);
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);) {
        const std::string key = line.substr(0, line.find('|'));
        const std::string name = key.size() >= 2 && key[1] == ':' ? key.substr(2) : key;
        store.GetInt(name, 0);
        store.GetFloat(name, 0.0f);
        store.GetString(name, "");
        store.HasKey(name);
    }
    store.SetInt("Money", 40);
    store.Save();
    return 0;
}
