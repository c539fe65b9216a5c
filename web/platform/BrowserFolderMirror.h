#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "web/platform/FlushedRecord.h"
#include "web/platform/RecordFormats.h"

namespace shoal::web {

// The small files of the app's data folder kept in the browser's storage. The module's file
// system lives in memory and is gone at a reload, but the device id, the consent answer, the
// SDK's state and the stall record are meant to outlive the run: the mirror writes them back
// into the folder at start, and each Flush stores the folder again when a file changed, appeared
// or went.
//
// Files larger than kLargestFile (said once each) and the folders named in `skipped` (the
// stand-ins' growing sink recordings, which reach the backend anyway) stay in memory only.
// Flush runs on the page's main thread, where the module's file system is.
class BrowserFolderMirror final : public FlushedRecord {
  public:
    static constexpr const char* kRecordName = "shoal.files";
    static constexpr std::uintmax_t kLargestFile = 256 * 1024;

    BrowserFolderMirror(TextRecords& records, std::filesystem::path folder,
                        std::vector<std::string> skipped, ReportLine report);

  private:
    using Files = FolderFiles;

    void Restore(const std::string& text);
    Files Scan();
    std::optional<std::string> PendingText() override;
    bool Stored() override;

    const std::filesystem::path folder_;
    const std::vector<std::string> skipped_;
    Files stored_;
    Files pending_;
    std::set<std::string> tooLarge_;
};

}  // namespace shoal::web
