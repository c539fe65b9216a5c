#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace shoal::apps {

// Where a launch's log lines go. Every engine and native line is written to shoal.log in the data
// folder (rewritten at each launch), when there is one. The console shows them all with
// --verbose; otherwise only errors reach it, and of the lines that only say the backend cannot be
// reached, the first prints one calm line instead: the game plays offline and its events wait.
class SessionLog {
  public:
    static constexpr const char* FileName = "shoal.log";

    // An empty `dataFolder` keeps no file (a play kept in memory only).
    SessionLog(const std::filesystem::path& dataFolder, bool verbose, std::string backendUrl);
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    // Whether the line only tells that the backend does not answer: expected when playing
    // offline, and no reason to worry a player.
    static bool IsOfflineNoise(std::string_view line);

  private:
    void OnEngineLine(const std::string& message, const std::string& stackTrace,
                      engine::LogType type);
    void OnNativeLine(const std::string& line);
    bool ShowOnConsole(engine::LogType type, std::string_view line);
    // Where the lines kept off the console can be read.
    std::string Details() const;
    void WriteToFile(std::string_view type, std::string_view line, std::string_view stackTrace);

    const bool verbose_;
    const std::string backendUrl_;
    const std::filesystem::path file_;
    std::mutex fileMutex_;
    std::ofstream stream_;
    std::atomic<bool> saidOffline_{false};
};

}  // namespace shoal::apps
