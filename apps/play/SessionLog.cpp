#include "apps/play/SessionLog.h"

#include <array>
#include <cstdio>

#include "android/NativeLog.h"

namespace shoal::apps {
namespace {

// What the SDK and its native side say when the backend does not answer: the failed fetch of the
// configuration, the missing configuration it leads to, and each retry of the event upload.
constexpr std::array<std::string_view, 4> kOfflineLines = {
    "[VelloraRemoteConfig] Error:",
    "[Corvane] Remote config is not set",
    "[EventSender] posting ",
    "Error parsing server response",
};

}  // namespace

SessionLog::SessionLog(const std::filesystem::path& dataFolder, bool verbose,
                       std::string backendUrl)
    : verbose_(verbose),
      backendUrl_(std::move(backendUrl)),
      file_(dataFolder.empty() ? std::filesystem::path{} : dataFolder / FileName) {
    if (!file_.empty()) {
        stream_.open(file_, std::ios::trunc);
        if (!stream_) {
            std::fprintf(stderr, "shoal: cannot write the log file %s; logging to the console\n",
                         file_.c_str());
        }
    }
    engine::Log::OnMessage().Subscribe(this, &SessionLog::OnEngineLine);
    engine::Log::SetConsoleFilter(
        [this](engine::LogType, std::string_view message) { return ShowOnConsole(message); });
    android::SetNativeLogSink([this](const std::string& line) { OnNativeLine(line); });
}

SessionLog::~SessionLog() {
    android::SetNativeLogSink({});
    engine::Log::SetConsoleFilter({});
    engine::Log::OnMessage().Unsubscribe(this, &SessionLog::OnEngineLine);
}

bool SessionLog::IsOfflineNoise(std::string_view line) {
    for (const std::string_view start : kOfflineLines) {
        if (line.find(start) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

void SessionLog::OnEngineLine(const std::string& message, const std::string& stackTrace,
                              engine::LogType type) {
    WriteToFile(engine::LogTypeName(type), message, stackTrace);
}

void SessionLog::OnNativeLine(const std::string& line) {
    WriteToFile("native", line, {});
    if (ShowOnConsole(line)) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

bool SessionLog::ShowOnConsole(std::string_view line) {
    // Without a file the console is the only place a line can go.
    if (verbose_ || !stream_.is_open() || !IsOfflineNoise(line)) {
        return true;
    }
    if (!saidOffline_.exchange(true)) {
        std::fprintf(stderr,
                     "Playing offline: the backend at %s does not answer. Events wait in the data "
                     "folder and are sent once it is back (details in %s, or run with "
                     "--verbose).\n",
                     backendUrl_.c_str(), file_.c_str());
    }
    return false;
}

void SessionLog::WriteToFile(std::string_view type, std::string_view line,
                             std::string_view stackTrace) {
    std::lock_guard lock(fileMutex_);
    if (!stream_.is_open()) {
        return;
    }
    stream_ << '[' << type << "] " << line << '\n';
    if (!stackTrace.empty()) {
        stream_ << stackTrace;
    }
    stream_.flush();
}

}  // namespace shoal::apps
