/*
 * Passes SDK lines to the engine log, asking the verbosity callback anew for each information or
 * warning line, so a change of mode takes effect at the next line.
 */
#include "sdk/logging/ConsoleLoggerOutput.h"

#include <utility>

#include "engine/core/Log.h"

namespace shoal::sdk {

ConsoleLoggerOutput::ConsoleLoggerOutput(std::function<bool()> isVerbose)
    : _isVerbose(std::move(isVerbose)) {}

void ConsoleLoggerOutput::Log(const std::string& message) {
    if (_isVerbose()) {
        engine::Log::Info(message);
    }
}

void ConsoleLoggerOutput::LogWarning(const std::string& message) {
    if (_isVerbose()) {
        engine::Log::Warning(message);
    }
}

// Only the message is printed; the exception is not examined.
void ConsoleLoggerOutput::LogError(const std::string& message, std::exception_ptr) {
    engine::Log::Error(message);
}

void ConsoleLoggerOutput::SetCustomKey(const std::string&, const std::string&) {}

}  // namespace shoal::sdk
