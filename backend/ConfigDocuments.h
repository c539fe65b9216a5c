#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shoal::backend {

// The configuration documents the backend serves, one JSON file per game and version:
// <folder>/<game id>/<version>.json, else <folder>/<game id>/default.json. Game ids and versions
// come from request paths, so only plain names are accepted and no lookup leaves the folder.
class ConfigDocuments {
  public:
    explicit ConfigDocuments(std::filesystem::path folder);

    // Letters, digits, '.', '_' and '-', at most 64, not starting with a dot.
    static bool IsPlainName(std::string_view name);

    // The document's text; nothing when there is none. Throws std::invalid_argument for a game id
    // or version that is not a plain name.
    std::optional<std::string> Find(std::string_view gameId, std::string_view version) const;

    // Another file of a game's folder, such as "firebase-remote-config.json"; nothing when there
    // is none. Throws std::invalid_argument when either name is not a plain name.
    std::optional<std::string> FindFile(std::string_view gameId, std::string_view fileName) const;

  private:
    std::optional<std::string> Read(const std::filesystem::path& file) const;

    std::filesystem::path folder_;
};

}  // namespace shoal::backend
