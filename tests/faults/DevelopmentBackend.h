#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "backend/BackendServer.h"
#include "sdk/backend/BackendSettings.h"

namespace shoal::faults {

// The development backend on a free loopback port with the game's built-in token, its events
// kept under `folder`.
inline std::unique_ptr<backend::BackendServer> StartDevelopmentBackend(
    const std::filesystem::path& folder) {
    backend::BackendServerSettings settings;
    settings.configsFolder = SHOAL_CONTENT_DIR "/backend/configs";
    settings.dataFolder = folder;
    settings.token = sdk::BackendSettings::BuiltInToken();
    auto server = std::make_unique<backend::BackendServer>(settings);
    server->Start();
    return server;
}

// The stored events once `starts` app starts are among them, or after five seconds: the sender
// posts from its own thread a moment after the frames that raised the events.
inline std::vector<engine::net::BackendEvent> StoredEventsOnceStarted(
    backend::BackendServer& server, int starts) {
    std::vector<engine::net::BackendEvent> events;
    for (int attempt = 0; attempt < 50; ++attempt) {
        events.clear();
        int seen = 0;
        for (const auto& stored : server.Events().Latest(100000)) {
            events.push_back(stored.event);
            seen += stored.event.eventName == "app_start";
        }
        if (seen >= starts) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return events;
}

}  // namespace shoal::faults
