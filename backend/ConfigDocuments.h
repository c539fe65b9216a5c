#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "backend/ConfigStore.h"

namespace shoal::backend {

// The configuration documents in a folder, read anew on every request:
// <folder>/<game id>/<version>.json, else <folder>/<game id>/default.json. No lookup leaves the
// folder.
class ConfigDocuments final : public ConfigStore {
  public:
    explicit ConfigDocuments(std::filesystem::path folder);

    std::optional<std::string> Find(std::string_view gameId,
                                    std::string_view version) const override;
    std::optional<std::string> FindFile(std::string_view gameId,
                                        std::string_view fileName) const override;

  private:
    std::optional<std::string> Read(const std::filesystem::path& file) const;

    std::filesystem::path folder_;
};

}  // namespace shoal::backend
