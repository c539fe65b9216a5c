/*
 * Queues undelivered events as encoded payloads under growing sequence numbers, with a set of
 * their ids beside the queue to turn duplicates away. Oldest copies a batch and removes nothing;
 * RemoveThrough, given that batch's lastSequence, then drops it. The queue, the ids and the change
 * count move together under mutex_, which PendingText and Stored also take when Flush calls them.
 */
#include "web/platform/BrowserEventOutbox.h"

#include <stdexcept>
#include <utility>

#include "web/platform/RecordFormats.h"

namespace shoal::web {
BrowserEventOutbox::BrowserEventOutbox(TextRecords& records, ReportLine report)
    : FlushedRecord(records, kRecordName, "the event outbox", "it starts empty",
                    std::move(report)) {
    LoadRecord([this](const std::string& text) { Read(text); });
}

void BrowserEventOutbox::Read(const std::string& text) {
    // Filled as locals and moved in at the end, so a record that throws while being read leaves
    // the outbox empty.
    std::deque<OutboxEntry> entries;
    std::set<std::string> ids;
    for (OutboxEntry& entry : ReadOutboxRecord(text)) {
        if (ids.insert(entry.eventId).second) {
            entries.push_back(std::move(entry));
        }
    }
    // Numbering goes on from the last stored entry. With none, the first event gets 1, which
    // leaves 0 to mean "nothing taken yet" in Oldest.
    lastSequence_ = entries.empty() ? 0 : entries.back().sequence;
    entries_ = std::move(entries);
    eventIds_ = std::move(ids);
}

void BrowserEventOutbox::Add(const engine::net::BackendEvent& event) {
    // Encoded before the lock is taken, so the other thread does not wait for it.
    std::string payload = engine::net::EncodeEvent(event);
    std::lock_guard lock(mutex_);
    // An id is refused only while its event is queued; RemoveThrough frees it again.
    if (!eventIds_.insert(event.eventId).second) {
        return;
    }
    entries_.push_back({++lastSequence_, event.eventId, std::move(payload)});
    changes_.Made();
}

android::EventOutbox::Batch BrowserEventOutbox::Oldest(std::size_t limit, std::size_t maxBytes) {
    std::lock_guard lock(mutex_);
    Batch batch;
    std::size_t bytes = 0;
    for (const OutboxEntry& entry : entries_) {
        // The first entry is taken whatever the limits, so a payload above maxBytes cannot block
        // the queue. With maxBytes 100 and payloads of 60, 30 and 20, the batch stops at two,
        // since 90 + 20 exceeds 100.
        if (batch.lastSequence != 0 &&
            (batch.events.size() >= limit || bytes + entry.payload.size() > maxBytes)) {
            break;
        }
        bytes += entry.payload.size();
        // Set before decoding, so that RemoveThrough also covers an entry that does not decode.
        batch.lastSequence = entry.sequence;
        try {
            batch.events.push_back(engine::net::DecodeEvent(entry.payload));
        } catch (const std::invalid_argument& error) {
            // It could never be delivered; it goes with the batch.
            Report("dropping unreadable outbox entry " + std::to_string(entry.sequence) + ": " +
                   error.what());
        }
    }
    return batch;
}

void BrowserEventOutbox::RemoveThrough(std::int64_t lastSequence) {
    std::lock_guard lock(mutex_);
    bool removed = false;
    while (!entries_.empty() && entries_.front().sequence <= lastSequence) {
        eventIds_.erase(entries_.front().eventId);
        entries_.pop_front();
        removed = true;
    }
    if (removed) {
        changes_.Made();
    }
}

std::size_t BrowserEventOutbox::Count() {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::optional<std::string> BrowserEventOutbox::PendingText() {
    std::lock_guard lock(mutex_);
    return changes_.TextIfPending([this] { return WriteOutboxRecord(entries_); });
}

bool BrowserEventOutbox::Stored() {
    std::lock_guard lock(mutex_);
    return changes_.Stored();
}

}  // namespace shoal::web
