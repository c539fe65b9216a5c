// The development backend: ./shoal backend [--port P] [--host H] [--data-dir DIR]
//                                           [--allow-origin ORIGIN]... [--store postgresql://...]
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <exception>

#include "apps/CommandLine.h"
#include "backend/BackendServer.h"
#include "backend/LoopbackAddress.h"
#include "platform/BackendToken.h"

// Binds the options straight into the server's settings, resolves the token, blocks the stop
// signals, starts the server and then sleeps until one of those signals arrives. Returns 0 after a
// requested stop, 1 when the token or the server throws, and the parser's own code when the
// command line ends the run.
int main(int argc, char** argv) {
    shoal::backend::BackendServerSettings settings;
    // Defaults go in before the options are bound: CLI11 writes a field only when its option is
    // given, so what stands here survives otherwise.
    settings.port = 8787;
    settings.configsFolder = SHOAL_BACKEND_CONFIGS_DIR;
    settings.dataFolder = SHOAL_BACKEND_DATA_DIR;
    settings.logRequests = true;

    CLI::App app{"Shoal development backend", shoal::apps::CommandName(argv[0])};
    app.add_option("--port", settings.port, "port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", settings.dataFolder, "folder for the stored events");
    app.add_option("--configs-dir", settings.configsFolder,
                   "folder of configuration documents (<game id>/<version>.json)");
    app.add_option("--host", settings.host, "address to listen on");
    app.add_option("--store", settings.store,
                   "a PostgreSQL database (postgresql://...) that keeps events, sink records, "
                   "sessions and configuration, shared with every backend pointed at it; "
                   "SQLite files in --data-dir by default")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // CLI11 takes an empty string from a check as acceptance and a non-empty one as
                // the error to show.
                return shoal::backend::PostgresDatabase::IsAddress(text)
                           ? std::string()
                           : "not a PostgreSQL address (postgresql://user@host:port/database)";
            },
            "URL"));
    app.add_option("--allow-origin", settings.allowedOrigins,
                   "a page origin (scheme://host:port) whose scripts may call the backend; "
                   "repeatable")
        ->take_all()
        ->check(CLI::Validator(
            [](const std::string& text) {
                return shoal::backend::IsOrigin(text)
                           ? std::string()
                           : "not an origin (scheme://host:port, e.g. http://127.0.0.1:8080)";
            },
            "ORIGIN"));
    // Tests whether a code is present, not its value, so a code of 0 ends the run too.
    if (auto exitCode = shoal::apps::ParseCommandLine(app, argc, argv)) {
        return *exitCode;
    }

    try {
        settings.token = shoal::platform::ResolveBackendToken();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "shoal_backend: %s\n", error.what());
        return 1;
    }
    const bool developmentToken = settings.token == shoal::platform::kDevelopmentBackendToken;

    // The server's threads must not take the stop signals; this thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the mask of its creator, so this has to come before the server exists.
    // The sigwait below also needs the signals blocked, or their default action would end the
    // process without Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        shoal::backend::BackendServer server(settings);
        server.Start();
        // The address may carry a password, so only the kind of store is told.
        std::printf("configs: %s\nstores:  %s\n", settings.configsFolder.c_str(),
                    settings.store.empty() ? settings.dataFolder.c_str() : "PostgreSQL");
        for (const auto& line : shoal::backend::StartBanner(settings.host, developmentToken)) {
            std::printf("%s\n", line.c_str());
        }
        for (const auto& origin : settings.allowedOrigins) {
            std::printf("CORS:    pages of %s may call this backend\n", origin.c_str());
        }
        std::printf("Listening on %s (pages: %s/events.html, %s/sinks.html)\n",
                    server.Url().c_str(), server.Url().c_str(), server.Url().c_str());
        // Output to a pipe or file is buffered and the next call blocks, so without the flush a
        // script waiting for the address would see nothing.
        std::fflush(stdout);
        int received = 0;
        // A signal that came during start-up stays pending while blocked, so this returns at once
        // for it.
        sigwait(&stopSignals, &received);
        server.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "shoal_backend: %s\n", error.what());
        return 1;
    }
    return 0;
}
