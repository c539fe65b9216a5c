#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shoal::backend {

// The configuration documents the backend serves, one JSON text per game and version, and other
// files of a game such as "firebase-remote-config.json". Game ids, versions and file names come
// from request paths, so only plain names are accepted. Thread-safe.
class ConfigStore {
  public:
    virtual ~ConfigStore() = default;

    // Letters, digits, '.', '_' and '-', at most 64, not starting with a dot.
    static bool IsPlainName(std::string_view name);

    // The document of that version, else the game's "default.json"; nothing when there is
    // neither. Throws std::invalid_argument for a game id or version that is not a plain name.
    virtual std::optional<std::string> Find(std::string_view gameId,
                                            std::string_view version) const = 0;
    // Another file of a game; nothing when there is none. Throws std::invalid_argument when
    // either name is not a plain name.
    virtual std::optional<std::string> FindFile(std::string_view gameId,
                                                std::string_view fileName) const = 0;
};

}  // namespace shoal::backend
