// Ingest on one PostgreSQL store with 1, 2 and 4 backend processes: events per second and the p99
// of a batch's answer while all run, then every acknowledged event checked in the store after
// instances were killed with SIGKILL during the load.
#include <cstdio>
#include <exception>

#include "tests/backend/support/IngestLoad.h"
#include "tests/backend/support/PostgresServer.h"

int main() {
    using shoal::testing::PostgresServer;
    const auto binaries = PostgresServer::FindBinaries();
    if (binaries.empty()) {
        std::printf("ingest on PostgreSQL: skipped, %s\n", PostgresServer::kMissing);
        return 0;
    }
    // Peaks of a million daily players: several times 1,200 events/s on average.
    constexpr double kGoalEventsPerSecond = 6000;
    constexpr double kGoalP99Ms = 100;
    try {
        // Durable, as a live game's server would run: fsync and synchronous commit on.
        PostgresServer server(binaries, true);
        std::printf(
            "\ningest on one PostgreSQL, 64 connections, batches of 10 events of the game's shape;"
            " goal %.0f events/s, p99 <= %.0f ms, 0 lost, 0 duplicated after 5 kill -9s\n",
            kGoalEventsPerSecond, kGoalP99Ms);
        std::printf(
            "| backends | events/s | p99 ms | kill -9s | acknowledged | lost | duplicated |"
            " goal |\n|---|---|---|---|---|---|---|---|\n");
        for (const int instances : {1, 2, 4}) {
            shoal::bench::IngestSettings settings;
            settings.backend = SHOAL_BACKEND;
            settings.store = server.NewDatabase();
            settings.instances = instances;
            settings.connections = 64;
            settings.measuredFor = std::chrono::seconds(5);
            settings.kills = 5;
            settings.batchesBetweenKills = 1000;
            const auto r = shoal::bench::RunIngest(settings);
            const bool met = r.eventsPerSecond >= kGoalEventsPerSecond && r.p99Ms <= kGoalP99Ms &&
                             r.lost == 0 && r.duplicated == 0 && r.unknown == 0 && r.crashes == 0;
            std::printf("| %d | %.0f | %.1f | %d | %zu | %zu | %zu | %s |\n", instances,
                        r.eventsPerSecond, r.p99Ms, r.kills, r.acknowledged, r.lost, r.duplicated,
                        met ? "met" : "NOT met");
            std::fflush(stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ingest on PostgreSQL: %s\n", error.what());
        return 1;
    }
    return 0;
}
