#include "apps/play/SessionLog.h"

#include <array>
#include <cstdio>
#include <string>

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
    engine::Log::SetConsoleFilter([this](engine::LogType type, std::string_view message) {
        return ShowOnConsole(type, message);
    });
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
    if (ShowOnConsole(engine::LogType::Info, line)) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

bool SessionLog::ShowOnConsole(engine::LogType type, std::string_view line) {
    if (verbose_) {
        return true;
    }
    if (IsOfflineNoise(line)) {
        if (!saidOffline_.exchange(true)) {
            std::fprintf(stderr,
                         "Playing offline: the backend at %s does not answer. Events wait and are "
                         "sent once it is back (details %s).\n",
                         backendUrl_.c_str(), Details().c_str());
        }
        return false;
    }
    // A problem is worth a line; the running commentary (info, warnings of the SDK and its
    // vendors about fills and retries, native lines) stays in the file.
    return type == engine::LogType::Error || type == engine::LogType::Exception;
}

std::string SessionLog::Details() const {
    return stream_.is_open() ? "in " + file_.string() + ", or run with --verbose"
                             : "with --verbose";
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
