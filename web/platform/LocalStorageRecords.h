#pragma once

#include "web/platform/TextRecords.h"

namespace shoal::web {

// The page's localStorage. It exists only on the page's main thread: calls from other threads
// run there, synchronously.
class LocalStorageRecords final : public TextRecords {
  public:
    std::optional<std::string> Read(const std::string& name) const override;
    bool Write(const std::string& name, const std::string& text) override;
};

}  // namespace shoal::web
