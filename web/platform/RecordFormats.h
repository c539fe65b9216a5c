#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "engine/storage/PreferenceTable.h"

namespace shoal::web {

// The texts the page keeps in the browser's storage, one JSON record each. A Read throws
// std::exception for a text that is not a record of its kind and version; what it returns, written
// again, reads back the same.

// The saved game: {"version": 1, "values": {"key": {"int": 5}, "other": {"float": 0.5}, ...}}.
// Text that is not UTF-8 has its bad bytes replaced by U+FFFD rather than losing the table.
std::string WritePreferencesRecord(const engine::PreferenceTable& table);
engine::PreferenceTable ReadPreferencesRecord(const std::string& text);

// The backend outbox: {"version": 1, "events": [[sequence, "event id", "payload"], ...]}, the
// sequences rising.
struct OutboxEntry {
    std::int64_t sequence = 0;
    std::string eventId;
    std::string payload;  // the event as the backend client encodes it

    bool operator==(const OutboxEntry&) const = default;
};
std::string WriteOutboxRecord(const std::deque<OutboxEntry>& entries);
std::deque<OutboxEntry> ReadOutboxRecord(const std::string& text);

// Files of a folder: {"version": 1, "files": {"path/in/folder": "<base64 bytes>", ...}}. A path
// that would lead outside the folder (absolute, "..", ".") makes the record unreadable.
using FolderFiles = std::map<std::string, std::string>;
std::string WriteFolderRecord(const FolderFiles& files);
FolderFiles ReadFolderRecord(const std::string& text);

}  // namespace shoal::web
