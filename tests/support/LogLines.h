/*
 * Subscribes to the engine log for the length of a scope and keeps the text of everything but
 * plain information, so a test can act and then ask whether a message was mentioned.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace shoal::testing {

// Collects what the engine log says while it lives.
class LogLines {
  public:
    LogLines() {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        // The handler writes through this, so the object must stay in place until its destructor
        // unsubscribes.
        subscription_ = engine::Log::OnMessage().Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                if (type != engine::LogType::Info) {
                    lines.push_back(text);
                }
            });
    }
    ~LogLines() {
        engine::Log::OnMessage().Unsubscribe(subscription_);
        // Sets Warning whatever the level was before construction.
        engine::Log::SetConsoleLevel(engine::LogType::Warning);
    }

    bool Mention(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;

  private:
    engine::Subscription subscription_;
};

}  // namespace shoal::testing
