#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace shoal::engine {

enum class LogType { Info, Warning, Error, Exception };

std::string_view LogTypeName(LogType type);

// The engine log. Every line goes to the message callback (subscribers see text, stack-trace text
// and type) and, at or above the console level, to standard error.
class Log {
  public:
    using MessageEvent = Event<const std::string&, const std::string&, LogType>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception with the stack-trace text of where it was caught.
    static void Exception(const std::exception& exception, std::string_view stackTrace = {});

    static MessageEvent& OnMessage();

    // Lines below this level are not printed (they still reach OnMessage). Tests raise it to keep
    // their output readable.
    static void SetConsoleLevel(LogType minimum);

    // The current call stack as text, one frame per line.
    static std::string CurrentStackTrace();

  private:
    static void Write(LogType type, std::string_view message, std::string_view stackTrace);
};

}  // namespace shoal::engine
