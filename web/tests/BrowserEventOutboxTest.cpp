/*
 * Runs BrowserEventOutbox over records in memory to check what survives a page load. A reload is
 * played by opening another outbox over the fixture's same records, so it finds only what was
 * stored there. Reports gather in one list, which tells a clean load from one that met damage.
 */
#include "web/platform/BrowserEventOutbox.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "web/tests/MemoryRecords.h"

namespace shoal::web {
namespace {

engine::net::BackendEvent Event(const std::string& id, std::size_t contextBytes = 0) {
    engine::net::BackendEvent event;
    event.eventId = id;
    event.eventName = "boat_bought";
    event.level = 3;
    event.context = std::string(contextBytes, 'c');
    return event;
}

std::vector<std::string> Ids(const android::EventOutbox::Batch& batch) {
    std::vector<std::string> ids;
    for (const auto& event : batch.events) {
        ids.push_back(event.eventId);
    }
    return ids;
}

class BrowserEventOutboxTest : public ::testing::Test {
  protected:
    // The callback captures the fixture, so an outbox made here must not outlive the test.
    BrowserEventOutbox Open() {
        return BrowserEventOutbox(records,
                                  [this](const std::string& line) { reports.push_back(line); });
    }

    MemoryRecords records;
    std::vector<std::string> reports;
};

// What every outbox promises is in tests/support/EventOutboxContract.h; these are the page's own.
TEST_F(BrowserEventOutboxTest, AReloadFindsWhatWasNotDeliveredAfterTheFlush) {
    {
        BrowserEventOutbox outbox = Open();
        outbox.Add(Event("sent"));
        outbox.Add(Event("waiting"));
        // Oldest(1) holds just "sent", so its last sequence removes that event and leaves
        // "waiting".
        outbox.RemoveThrough(outbox.Oldest(1).lastSequence);
        EXPECT_FALSE(records.Read(BrowserEventOutbox::kRecordName)) << "stored before a flush";
        EXPECT_TRUE(outbox.Flush());
        const int writes = records.writes;
        EXPECT_TRUE(outbox.Flush());
        EXPECT_EQ(records.writes, writes) << "a flush with nothing new writes nothing";
    }
    BrowserEventOutbox reloaded = Open();
    EXPECT_EQ(Ids(reloaded.Oldest(10)), (std::vector<std::string>{"waiting"}));
    reloaded.Add(Event("later"));
    const auto batch = reloaded.Oldest(10);
    EXPECT_EQ(Ids(batch), (std::vector<std::string>{"waiting", "later"}));
    // Removing through one less than the last sequence drops "waiting" but keeps "later" only if
    // "later" was numbered above it.
    reloaded.RemoveThrough(batch.lastSequence - 1);
    EXPECT_EQ(Ids(reloaded.Oldest(10)), (std::vector<std::string>{"later"}))
        << "new events get sequences after the reloaded ones";
    EXPECT_TRUE(reports.empty());
}

TEST_F(BrowserEventOutboxTest, AnEntryThatCannotBeReadLeavesWithItsBatch) {
    // The record itself is well formed, with sequences 4 and 9 rising; only the first payload is
    // no event. dump() quotes and escapes the encoded good event so that it can sit inside the
    // JSON text.
    records.records[BrowserEventOutbox::kRecordName] =
        R"({"version":1,"events":[[4,"bad","not an event"],[9,"good",)" +
        nlohmann::json(engine::net::EncodeEvent(Event("good"))).dump() + "]]}";
    BrowserEventOutbox outbox = Open();
    const auto batch = outbox.Oldest(10);
    EXPECT_EQ(Ids(batch), (std::vector<std::string>{"good"}));
    // The batch ends at 9 though it returns one event, so removing through it also clears the
    // unreadable entry 4, which would otherwise stay in the outbox.
    EXPECT_EQ(batch.lastSequence, 9);
    outbox.RemoveThrough(batch.lastSequence);
    EXPECT_EQ(outbox.Count(), 0u);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("unreadable"), std::string::npos) << reports[0];
}

TEST_F(BrowserEventOutboxTest, ADamagedRecordIsKeptAsideAndTheOutboxStartsEmpty) {
    // Valid JSON, but sequence 2 follows 5, which breaks the rising order a record must keep.
    const std::string damaged = R"({"version":1,"events":[[5,"a","x"],[2,"b","y"]]})";
    records.records[BrowserEventOutbox::kRecordName] = damaged;
    BrowserEventOutbox outbox = Open();
    EXPECT_EQ(outbox.Count(), 0u);
    EXPECT_EQ(records.Read(std::string(BrowserEventOutbox::kRecordName) + ".damaged"), damaged);
    ASSERT_EQ(reports.size(), 1u);
    outbox.Add(Event("fresh"));
    EXPECT_TRUE(outbox.Flush());
    // The flush replaced the damaged text under the main name, so another load finds the one new
    // event.
    EXPECT_EQ(Open().Count(), 1u);
}

}  // namespace
}  // namespace shoal::web
