#pragma once

#include <map>
#include <optional>
#include <string>

#include "web/platform/TextRecords.h"

namespace shoal::web {

// The browser's storage as a map; it can be told to refuse writes, as a full one does.
class MemoryRecords final : public TextRecords {
  public:
    std::optional<std::string> Read(const std::string& name) const override {
        auto found = records.find(name);
        return found == records.end() ? std::nullopt : std::optional(found->second);
    }
    bool Write(const std::string& name, const std::string& text) override {
        ++writes;
        if (refuse) {
            return false;
        }
        records[name] = text;
        return true;
    }

    std::map<std::string, std::string> records;
    bool refuse = false;
    int writes = 0;
};

}  // namespace shoal::web
