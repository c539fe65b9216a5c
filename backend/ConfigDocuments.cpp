/*
 * Looks up files in two steps: the public methods check the names and build a path, then Read
 * resolves that path on disk and checks where it really ends. A name that is not plain throws,
 * while a file that is absent, unreadable or outside the folder gives nullopt.
 */
#include "backend/ConfigDocuments.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace shoal::backend {

ConfigDocuments::ConfigDocuments(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::string> ConfigDocuments::Find(std::string_view gameId,
                                                 std::string_view version) const {
    if (!IsPlainName(gameId) || !IsPlainName(version)) {
        throw std::invalid_argument("game id and version must be plain names");
    }
    const auto gameFolder = folder_ / std::string(gameId);
    // Whatever makes Read refuse the version's file leads on to default.json. An empty file still
    // counts as found, because the optional then holds an empty string.
    if (auto text = Read(gameFolder / (std::string(version) + ".json"))) {
        return text;
    }
    return Read(gameFolder / "default.json");
}

std::optional<std::string> ConfigDocuments::FindFile(std::string_view gameId,
                                                     std::string_view fileName) const {
    if (!IsPlainName(gameId) || !IsPlainName(fileName)) {
        throw std::invalid_argument("game id and file name must be plain names");
    }
    return Read(folder_ / std::string(gameId) / std::string(fileName));
}

std::optional<std::string> ConfigDocuments::Read(const std::filesystem::path& file) const {
    // Plain names cannot climb out, but a symbolic link inside the folder could point anywhere.
    std::error_code error;
    // The root is resolved too: were the folder itself reached through a link, the comparison
    // below would refuse every file.
    const auto root = std::filesystem::canonical(folder_, error);
    if (error) {
        return std::nullopt;
    }
    const auto target = std::filesystem::canonical(file, error);
    if (error || !std::filesystem::is_regular_file(target, error)) {
        return std::nullopt;
    }
    const auto [rootEnd, targetPos] =
        std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (rootEnd != root.end()) {
        return std::nullopt;
    }
    std::ifstream in(target, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace shoal::backend
