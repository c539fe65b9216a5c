// The rows of the backend client's outbox file: what the sender reads, re-encodes for the backend
// and removes once delivered.
#include <cstddef>
#include <cstdint>

#include "android/SqliteEventOutbox.h"
#include "engine/net/BackendEvent.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/ScratchFolder.h"
#include "fuzz/support/SqlRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using shoal::android::SqliteEventOutbox;
    const shoal::fuzz::ScratchFolder folder;
    const auto file = folder.path / "outbox.db";
    { SqliteEventOutbox created(file); }
    shoal::fuzz::SqlRows::Insert(file, "outbox", 3, shoal::fuzz::Text(data, size));

    SqliteEventOutbox outbox(file);
    // Each round delivers at least one row, so the outbox must be empty within a round per row.
    for (std::size_t round = 0; outbox.Count() > 0; ++round) {
        if (round > size) {
            __builtin_trap();
        }
        const auto batch = outbox.Oldest(50);
        const auto body = shoal::engine::net::EncodeEventBatch(batch.events);
        if (shoal::engine::net::DecodeEventBatch(body).size() != batch.events.size()) {
            __builtin_trap();
        }
        outbox.RemoveThrough(batch.lastSequence);
    }
    return 0;
}
