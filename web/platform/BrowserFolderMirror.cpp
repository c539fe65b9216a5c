/*
 * Copies a folder's files into one text record and back. Construction writes the recorded files
 * into the folder; from then on each Flush has PendingText scan the folder again and compare it
 * with stored_, the contents last known to be in the record. A difference waits in pending_ and
 * becomes stored_ once Stored confirms the write, so after a refused write the next scan finds it
 * again.
 */
#include "web/platform/BrowserFolderMirror.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "web/platform/RecordFormats.h"

namespace shoal::web {
namespace {

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file inserts nothing and sets failbit on `bytes`, but str() still gives the empty
    // text.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

}  // namespace

BrowserFolderMirror::BrowserFolderMirror(TextRecords& records, std::filesystem::path folder,
                                         std::vector<std::string> skipped, ReportLine report)
    : FlushedRecord(records, kRecordName, "the data folder's copy",
                    "the folder starts as the page found it", std::move(report)),
      folder_(std::move(folder)),
      skipped_(std::move(skipped)) {
    LoadRecord([this](const std::string& text) { Restore(text); });
}

void BrowserFolderMirror::Restore(const std::string& text) {
    // Parsed in full before any file is touched, so a record that throws leaves the folder as it
    // was.
    Files files = ReadFolderRecord(text);
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path file = folder_ / name;
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The error of create_directories is not looked at: without the parent folder the open
        // fails, which shows here, and the loop goes on to the next file.
        if (!out) {
            Report("cannot restore " + file.string() + " from the browser's copy");
        }
    }
    // Lets the first Flush skip its write when the folder still matches the record.
    stored_ = std::move(files);
}

BrowserFolderMirror::Files BrowserFolderMirror::Scan() {
    Files files;
    std::error_code error;
    auto entry = std::filesystem::recursive_directory_iterator(folder_, error);
    for (; !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error)) {
        const std::string name = entry->path().lexically_relative(folder_).generic_string();
        std::error_code unreadable;
        if (entry->is_directory(unreadable)) {
            // Names are relative to folder_ with forward slashes, so a skipped "logs" matches the
            // top-level folder and not "a/logs".
            if (std::find(skipped_.begin(), skipped_.end(), name) != skipped_.end()) {
                entry.disable_recursion_pending();
            }
            continue;
        }
        const std::uintmax_t size = entry->file_size(unreadable);
        // The error_code overloads do not throw, so a file that vanishes during the scan is passed
        // over.
        if (unreadable || !entry->is_regular_file(unreadable)) {
            continue;
        }
        if (size > kLargestFile) {
            // Every scan meets the file again; insert succeeds only the first time, which keeps
            // the report to one per name.
            if (tooLarge_.insert(name).second) {
                Report(entry->path().string() + " is too large to keep in the browser; it lasts " +
                       "until the page is left");
            }
            continue;
        }
        if (auto bytes = ReadWhole(entry->path())) {
            files.emplace(name, std::move(*bytes));
        }
    }
    return files;
}

std::optional<std::string> BrowserFolderMirror::PendingText() {
    Files files = Scan();
    // Compares contents and not times, so a file rewritten with the same bytes causes no write.
    if (files == stored_) {
        return std::nullopt;
    }
    pending_ = std::move(files);
    return WriteFolderRecord(pending_);
}

bool BrowserFolderMirror::Stored() {
    stored_ = std::move(pending_);
    pending_.clear();
    // Changes made after the scan are not tracked here; the next scan finds them.
    return true;
}

}  // namespace shoal::web
