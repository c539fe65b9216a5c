// Hands events to "com.vellora.Vellora" and dies by SIGKILL right after the last SendEvent
// returned, as a game killed by the system would: usage vellora_crash_child DATA_DIR URL COUNT.
#include <csignal>
#include <cstdio>
#include <string>

#include "android/JavaNativesConfig.h"
#include "android/SqliteEventOutbox.h"
#include "android/VelloraNative.h"
#include "engine/core/Schedulers.h"
#include "engine/net/CurlWebRequests.h"

int main(int argc, char** argv) {
    // argc counts the program name too, so the three arguments make 4.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DATA_DIR BACKEND_URL COUNT\n", argv[0]);
        return 2;
    }
    shoal::engine::net::CurlWebRequests web;
    shoal::android::JavaNativesConfig config;
    config.dataFolder = argv[1];
    config.outbox = shoal::android::SqliteEventOutbox::InDataFolder(config.dataFolder);
    shoal::engine::RealTimeScheduler scheduler;
    config.scheduler = &scheduler;
    config.backendUrl = argv[2];
    config.bearerToken = "child-token";
    shoal::android::VelloraNative vellora(config, web);
    vellora.CallStatic("Init", {std::string("child-token"), std::string("crash-game")});
    const int count = std::stoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        // The loop index serves as both the name's suffix and the level: the fourth event is
        // crash_event_3 with level 3. The values follow the order SendEvent takes them in: name,
        // level, stage, context, version, device and so on.
        vellora.CallStatic("SendEvent", {std::string("crash_event_") + std::to_string(i), i, 0,
                                         std::string(), std::string("1.0"), std::string("desk"),
                                         std::string("dev"), std::string(), std::string("Linux"),
                                         std::string(), std::string(), std::string()});
    }
    // SIGKILL cannot be caught, so no destructor or exit handler runs and nothing gets a last
    // chance to flush. Only what SendEvent had already put on disk by the time it returned is left
    // for the next start.
    std::raise(SIGKILL);
    return 0;
}
