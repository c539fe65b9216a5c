#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/net/BackendEvent.h"

namespace shoal::android {

// Events waiting for the backend. Add returns once the event is kept as well as the place can
// keep it (a file on the desktop, the page's storage in the browser); events leave in the order
// they came, and only once the backend has taken them. An event id is kept once. Thread-safe:
// the game's main thread adds, the sender's thread reads and removes.
class EventOutbox {
  public:
    struct Batch {
        std::vector<engine::net::BackendEvent> events;
        std::int64_t lastSequence = 0;  // pass to RemoveThrough once the batch is delivered
    };

    virtual ~EventOutbox() = default;

    virtual void Add(const engine::net::BackendEvent& event) = 0;
    // The oldest events, at most `limit` of them and, beyond the first, no more than `maxBytes`
    // of stored text in all. Entries that cannot be read are skipped but counted in
    // lastSequence, so that removing the batch drops them too.
    virtual Batch Oldest(std::size_t limit, std::size_t maxBytes = SIZE_MAX) = 0;
    virtual void RemoveThrough(std::int64_t lastSequence) = 0;
    virtual std::size_t Count() = 0;
    // Upkeep the sender runs from its thread between batches.
    virtual void BetweenBatches() {}
};

}  // namespace shoal::android
