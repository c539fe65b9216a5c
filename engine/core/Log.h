#pragma once

#include <exception>
#include <functional>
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
    // Lines at or above the console level are printed only when the filter (if any) agrees. An
    // app uses it to leave expected noise to its log file; the line still reaches OnMessage.
    using ConsoleFilter = std::function<bool(LogType, std::string_view message)>;
    static void SetConsoleFilter(ConsoleFilter filter);

    // The current call stack as text, one frame per line.
    static std::string CurrentStackTrace();

    // Runs `work`; an exception escaping it is logged as the engine's other exceptions are, with
    // the text of `where()` naming the place, and goes no further: one faulty component must not
    // end the frame loop for everything else.
    template <class Work, class Where>
    static void ReportingExceptions(Work&& work, Where&& where) {
        try {
            work();
        } catch (const std::exception& error) {
            Exception(error, where());
        } catch (...) {
            Error("an unknown exception escaped " + std::string(where()));
        }
    }

  private:
    static void Write(LogType type, std::string_view message, std::string_view stackTrace);
};

}  // namespace shoal::engine
