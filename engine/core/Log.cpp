/*
 * Sends each log line to standard error, if level and filter allow, and then to the message
 * subscribers. The public calls all end in Write, which holds the console mutex while filtering
 * and printing, so lines from several threads do not mix. The level is atomic and is read without
 * that mutex.
 */
#include "engine/core/Log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace shoal::engine {
namespace {

std::atomic<LogType>& ConsoleLevel() {
    static std::atomic<LogType> level{LogType::Info};
    return level;
}

std::mutex& ConsoleMutex() {
    static std::mutex mutex;
    return mutex;
}

// Guarded by ConsoleMutex.
Log::ConsoleFilter& Filter() {
    static Log::ConsoleFilter filter;
    return filter;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Info:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Exception:
            return "exception";
    }
    return "unknown";
}

void Log::Info(std::string_view message) {
    Write(LogType::Info, message, {});
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message, {});
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message, {});
}

void Log::Exception(const std::exception& exception, std::string_view stackTrace) {
    Write(LogType::Exception, exception.what(), stackTrace);
}

Log::MessageEvent& Log::OnMessage() {
    static MessageEvent event;
    return event;
}

void Log::SetConsoleLevel(LogType minimum) {
    ConsoleLevel() = minimum;
}

void Log::SetConsoleFilter(ConsoleFilter filter) {
    std::lock_guard lock(ConsoleMutex());
    Filter() = std::move(filter);
}

std::string Log::CurrentStackTrace() {
    void* frames[64];
    int count = backtrace(frames, 64);
    // The symbols come as one allocated block, so freeing the array frees the strings too. If that
    // allocation fails the pointer is null and the result is empty text.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                         &std::free);
    std::string text;
    // Frame 0 is this function.
    for (int i = 1; i < count && symbols; ++i) {
        text += symbols.get()[i];
        text += '\n';
    }
    return text;
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    // Relies on LogType being declared in rising severity: with the level at Warning, Info is
    // skipped and Error passes.
    if (type >= ConsoleLevel()) {
        std::lock_guard lock(ConsoleMutex());
        // The filter runs with the mutex held, so it must not call SetConsoleFilter or log a line
        // that reaches the console level.
        if (!Filter() || Filter()(type, message)) {
            // The views need not end in a null character, so their lengths are passed along.
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(type).size()),
                         LogTypeName(type).data(), static_cast<int>(message.size()),
                         message.data());
        }
    }
    // Raised after the lock is released, so a subscriber may itself log or replace the filter.
    OnMessage().Raise(std::string(message), std::string(stackTrace), type);
}

}  // namespace shoal::engine
