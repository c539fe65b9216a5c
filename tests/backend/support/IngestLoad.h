#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace shoal::bench {

// A load of the game's events on several backend processes that share one PostgreSQL store, with
// instances killed (SIGKILL) and brought back while it runs. Each connection is given to the
// instances in turn ("one address" is this generator spreading its connections over them); a
// batch whose answer does not come is sent again, to the next instance, as the game's outbox
// does, until one acknowledges it.
struct IngestSettings {
    std::filesystem::path backend;  // the shoal_backend program
    std::string store;              // postgresql://... of an empty database
    int instances = 1;
    int connections = 64;
    int eventsPerBatch = 10;
    // How long the load is measured before the kills start (none: no measured phase).
    std::chrono::milliseconds measuredFor{0};
    int kills = 5;
    // Acknowledged batches between one kill and the next.
    std::size_t batchesBetweenKills = 200;
};

struct IngestResult {
    double eventsPerSecond = 0;  // over the measured phase
    double p99Ms = 0;            // of one batch's request, over the measured phase
    std::size_t acknowledged = 0;
    std::size_t lost = 0;        // acknowledged but not stored
    std::size_t duplicated = 0;  // stored more than once
    std::size_t unknown = 0;     // stored but never sent
    int kills = 0;
    int crashes = 0;  // instances that had ended before they were killed
};

// Throws std::runtime_error when an instance does not start or the store cannot be read.
IngestResult RunIngest(const IngestSettings& settings);

}  // namespace shoal::bench
