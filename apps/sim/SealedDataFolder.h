#pragma once

#include <filesystem>

namespace shoal::apps {

// A data folder of the simulator's own, made empty in the temp folder and removed with
// everything in it at the end: a play without `--data-dir` neither reads nor writes the user's
// data folder (no earlier consent answer, outbox or sink files steer it), and each starts alike.
class SealedDataFolder {
  public:
    SealedDataFolder();
    ~SealedDataFolder();
    SealedDataFolder(const SealedDataFolder&) = delete;
    SealedDataFolder& operator=(const SealedDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace shoal::apps
