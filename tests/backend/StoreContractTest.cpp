// What every store of the backend promises, run on SQLite (the default) and on PostgreSQL (a
// server of the test's own): the backend's routes answer the same whichever it is given. Two
// store objects on one database stand for two backends sharing it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/ConfigDocuments.h"
#include "backend/MemorySessionStore.h"
#include "backend/PostgresConfigStore.h"
#include "backend/PostgresEventStore.h"
#include "backend/PostgresSessionStore.h"
#include "backend/PostgresSinkStore.h"
#include "backend/SqliteEventStore.h"
#include "backend/SqliteSinkStore.h"
#include "tests/backend/support/PostgresServer.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/TempFolder.h"

namespace shoal {
namespace {

using backend::StoredEvent;
using backend::StoredSinkRecord;
using engine::net::BackendEvent;
using ::testing::ElementsAre;
using testing::TempFolder;

// One developer's stores: SQLite files in a folder, sessions in memory, configs in a folder.
class SqliteStores {
  public:
    bool Available() const { return true; }
    std::unique_ptr<backend::EventStore> Events() {
        return std::make_unique<backend::SqliteEventStore>(folder_.Path() / "events.sqlite3");
    }
    std::unique_ptr<backend::SinkStore> Sinks() {
        return std::make_unique<backend::SqliteSinkStore>(folder_.Path() / "sinks.sqlite3");
    }
    std::unique_ptr<backend::SessionStore> Sessions() {
        return std::make_unique<backend::MemorySessionStore>();
    }
    std::unique_ptr<backend::ConfigStore> Configs(const std::filesystem::path& folder) {
        return std::make_unique<backend::ConfigDocuments>(folder);
    }

  private:
    TempFolder folder_;
};

// One PostgreSQL database; every store object gets its own connections, as each backend has.
class PostgresStores {
  public:
    PostgresStores() {
        if (auto* server = testing::PostgresServer::Shared()) {
            address_ = server->NewDatabase();
        }
    }
    bool Available() const { return !address_.empty(); }
    std::unique_ptr<backend::EventStore> Events() {
        return std::make_unique<backend::PostgresEventStore>(NewConnections());
    }
    std::unique_ptr<backend::SinkStore> Sinks() {
        return std::make_unique<backend::PostgresSinkStore>(NewConnections());
    }
    std::unique_ptr<backend::SessionStore> Sessions() {
        return std::make_unique<backend::PostgresSessionStore>(NewConnections());
    }
    std::unique_ptr<backend::ConfigStore> Configs(const std::filesystem::path& folder) {
        auto store = std::make_unique<backend::PostgresConfigStore>(NewConnections());
        store->Publish(folder);
        return store;
    }

  private:
    backend::PostgresDatabase& NewConnections() {
        return *databases_.emplace_back(std::make_unique<backend::PostgresDatabase>(address_));
    }

    std::string address_;
    // Outlive the stores of a test, which are declared after the fixture's stores object.
    std::vector<std::unique_ptr<backend::PostgresDatabase>> databases_;
};

BackendEvent Event(const std::string& id, const std::string& device = "device-1",
                   std::int64_t clientTimeMs = 1000) {
    BackendEvent e;
    e.eventId = id;
    e.gameId = "shoal";
    e.eventName = "level_up";
    e.level = -3;
    e.stage = 2147483647;
    e.context = "{\"quote\": \"it's \\\"fine\\\"\"}";
    e.appVersion = "1.2.3";
    e.device = "Pixel 8";
    e.deviceId = device;
    e.deviceIdfa = "00000000-0000-0000-0000-000000000000";
    e.deviceOs = "Android 14";
    e.fps = "59.9";
    e.source = "organic";
    e.campaign = "ré✓ 🐟 ; DROP TABLE events; --";
    e.clientTimeMs = clientTimeMs;
    return e;
}

std::vector<std::string> IdsOf(const std::vector<StoredEvent>& stored) {
    std::vector<std::string> ids;
    for (const auto& s : stored) {
        ids.push_back(s.event.eventId);
    }
    return ids;
}

std::vector<std::string> IdsOf(const std::vector<StoredSinkRecord>& stored) {
    std::vector<std::string> ids;
    for (const auto& s : stored) {
        ids.push_back(s.sink + "/" + s.record.recordId);
    }
    return ids;
}

backend::SinkRecord Record(const std::string& id, std::int64_t timeMs,
                           const std::string& device = "device-1") {
    return {id, device, timeMs, "screen_view", R"({"screen":"shop","n":[1,2]})"};
}

template <class Stores>
class StoreContractTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!stores_.Available()) {
            GTEST_SKIP() << testing::PostgresServer::kMissing;
        }
    }

    Stores stores_;
};

using StoreKinds = ::testing::Types<SqliteStores, PostgresStores>;
class StoreKindNames {
  public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, SqliteStores> ? "Sqlite" : "Postgres";
    }
};
TYPED_TEST_SUITE(StoreContractTest, StoreKinds, StoreKindNames);

TYPED_TEST(StoreContractTest, AnEventIdIsStoredOnceWhicheverBackendTakesIt) {
    auto first = this->stores_.Events();
    auto second = this->stores_.Events();
    EXPECT_EQ(first->Store({Event("a"), Event("b"), Event("a")}, 5), 2u);
    EXPECT_EQ(second->Store({Event("b"), Event("c")}, 6), 1u) << "b was already stored";
    EXPECT_EQ(second->Store({Event("a"), Event("b"), Event("c")}, 7), 0u);
    EXPECT_EQ(first->Count(), 3u);
    EXPECT_THAT(IdsOf(second->Latest(10)), ElementsAre("a", "b", "c"));
    EXPECT_EQ(first->Latest(10).at(0).receivedAtMs, 5) << "the first copy is the one kept";
}

TYPED_TEST(StoreContractTest, AnEventComesBackAsItWasSentField) {
    auto events = this->stores_.Events();
    auto sent = Event("x-1", "device-ü", -1);
    sent.clientTimeMs = 9'007'199'254'740'993;  // more than a double holds exactly
    events->Store({sent}, 1'767'225'600'123);
    const auto stored = events->Latest(1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].event, sent);
    EXPECT_EQ(stored[0].receivedAtMs, 1'767'225'600'123);
}

TYPED_TEST(StoreContractTest, LatestEventsAreTheLastArrivalsOldestFirst) {
    auto events = this->stores_.Events();
    // Arrival order, not the client's time or the id, decides.
    events->Store({Event("m", "d", 30)}, 1);
    events->Store({Event("z", "d", 10)}, 2);
    events->Store({Event("a", "d", 20)}, 3);
    EXPECT_THAT(IdsOf(events->Latest(2)), ElementsAre("z", "a"));
    EXPECT_THAT(IdsOf(events->Latest(100)), ElementsAre("m", "z", "a"));
}

TYPED_TEST(StoreContractTest, OneDevicesEventsAreNewestFirstByClientTimeThenArrival) {
    auto events = this->stores_.Events();
    events->Store({Event("old", "d1", 10), Event("other", "d2", 99)}, 1);
    events->Store({Event("new", "d1", 30), Event("same-time-first", "d1", 20)}, 2);
    events->Store({Event("same-time-later", "d1", 20)}, 3);
    EXPECT_THAT(IdsOf(events->NewestOfDevice("d1", 10)),
                ElementsAre("new", "same-time-later", "same-time-first", "old"));
    EXPECT_THAT(IdsOf(events->NewestOfDevice("d1", 2)), ElementsAre("new", "same-time-later"));
    EXPECT_TRUE(events->NewestOfDevice("nobody", 10).empty());
}

TYPED_TEST(StoreContractTest, DevicesAreListedOnceInByteOrder) {
    auto events = this->stores_.Events();
    auto sinks = this->stores_.Sinks();
    events->Store({Event("1", "b"), Event("2", "B"), Event("3", "é"), Event("4", "b")}, 1);
    sinks->Store("adjust", {Record("r", 1, "a"), Record("s", 1, "_"), Record("t", 1, "a")}, 1);
    EXPECT_THAT(events->Devices(), ElementsAre("B", "b", "é"));
    EXPECT_THAT(sinks->Devices(), ElementsAre("_", "a"));
}

TYPED_TEST(StoreContractTest, ABatchLargerThanOneStatementIsStoredWhole) {
    auto events = this->stores_.Events();
    std::vector<BackendEvent> batch;
    for (int i = 0; i < 4500; ++i) {
        batch.push_back(Event("bulk-" + std::to_string(i)));
    }
    EXPECT_EQ(events->Store(batch, 1), batch.size());
    EXPECT_EQ(events->Store(batch, 2), 0u);
    EXPECT_EQ(events->Count(), batch.size());
    EXPECT_EQ(events->Latest(1).at(0).event.eventId, "bulk-4499");
}

TYPED_TEST(StoreContractTest, ASinkRecordIsKeptOncePerSinkWhicheverBackendTakesIt) {
    auto first = this->stores_.Sinks();
    auto second = this->stores_.Sinks();
    const auto a = first->Store("adjust", {Record("1", 10), Record("2", 20), Record("1", 10)}, 5);
    EXPECT_EQ(a.stored, 2u);
    EXPECT_EQ(a.duplicates, 1u);
    const auto b = second->Store("consent", {Record("1", 15)}, 6);
    EXPECT_EQ(b.stored, 1u) << "the same id in another sink is another record";
    const auto c = second->Store("adjust", {Record("2", 20), Record("3", 30)}, 7);
    EXPECT_EQ(c.stored, 1u);
    EXPECT_EQ(c.duplicates, 1u);
    EXPECT_EQ(first->Count(), 4u);
}

TYPED_TEST(StoreContractTest, SinkRecordsAreNewestFirstForOneDeviceAndSink) {
    auto sinks = this->stores_.Sinks();
    sinks->Store("adjust", {Record("early", 10), Record("tie-first", 20)}, 1);
    sinks->Store("consent", {Record("late", 30), Record("elsewhere", 99, "d2")}, 2);
    sinks->Store("adjust", {Record("tie-later", 20)}, 3);
    EXPECT_THAT(
        IdsOf(sinks->Newest("device-1", "", 10)),
        ElementsAre("consent/late", "adjust/tie-later", "adjust/tie-first", "adjust/early"));
    EXPECT_THAT(IdsOf(sinks->Newest("device-1", "adjust", 2)),
                ElementsAre("adjust/tie-later", "adjust/tie-first"));
    const auto one = sinks->Newest("d2", "consent", 10);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].record, Record("elsewhere", 99, "d2"));
    EXPECT_EQ(one[0].receivedAtMs, 2);
}

TYPED_TEST(StoreContractTest, ASessionIsOpenUntilItsLifetimeEndsOrItIsClosed) {
    auto sessions = this->stores_.Sessions();
    constexpr std::int64_t kOpened = 1'767'225'600'000;
    constexpr auto kLifetime = backend::SessionStore::kLifetimeMs;
    sessions->Open("session-a", kOpened);
    sessions->Open("session-b", kOpened);
    EXPECT_FALSE(sessions->IsOpen("session-", kOpened));
    EXPECT_FALSE(sessions->IsOpen("session-ab", kOpened));
    EXPECT_FALSE(sessions->IsOpen("", kOpened));
    EXPECT_FALSE(sessions->IsOpen(std::string("session-a\0", 10), kOpened));
    sessions->Close("session-b");
    sessions->Close("never-opened");
    EXPECT_FALSE(sessions->IsOpen("session-b", kOpened));
    EXPECT_TRUE(sessions->IsOpen("session-a", kOpened + kLifetime));
    EXPECT_FALSE(sessions->IsOpen("session-a", kOpened + kLifetime + 1));
}

TYPED_TEST(StoreContractTest, TheOldestSessionEndsWhenTooManyAreOpen) {
    auto sessions = this->stores_.Sessions();
    constexpr std::int64_t kNow = 1'767'225'600'000;
    for (std::size_t i = 0; i <= backend::SessionStore::kMostSessions; ++i) {
        sessions->Open("session-" + std::to_string(i), kNow);
    }
    EXPECT_FALSE(sessions->IsOpen("session-0", kNow));
    for (std::size_t i = 1; i <= backend::SessionStore::kMostSessions; ++i) {
        EXPECT_TRUE(sessions->IsOpen("session-" + std::to_string(i), kNow)) << i;
    }
}

TYPED_TEST(StoreContractTest, AConfigurationIsTheVersionsDocumentElseTheGamesDefault) {
    TempFolder folder;
    testing::TestBackend::WriteFile(folder.Path() / "shoal" / "default.json", R"({"v":"default"})");
    testing::TestBackend::WriteFile(folder.Path() / "shoal" / "1.2.json", R"({"v":"1.2"})");
    testing::TestBackend::WriteFile(folder.Path() / "shoal" / "firebase-remote-config.json",
                                    R"({"values":{}})");
    testing::TestBackend::WriteFile(folder.Path() / "other" / "9.json", R"({"v":"other"})");
    auto configs = this->stores_.Configs(folder.Path());
    EXPECT_EQ(configs->Find("shoal", "1.2"), R"({"v":"1.2"})");
    EXPECT_EQ(configs->Find("shoal", "7.0"), R"({"v":"default"})");
    EXPECT_EQ(configs->Find("other", "1.2"), std::nullopt) << "no default.json there";
    EXPECT_EQ(configs->Find("nobody", "1.2"), std::nullopt);
    EXPECT_EQ(configs->FindFile("shoal", "firebase-remote-config.json"), R"({"values":{}})");
    EXPECT_EQ(configs->FindFile("shoal", "missing.json"), std::nullopt);
    const std::string tooLong(65, 'a');
    for (const auto& [game, name] : {std::pair<std::string, std::string>{"..", "1.2"},
                                     {"shoal", "../x"},
                                     {"", "1.2"},
                                     {"shoal", tooLong}}) {
        EXPECT_THROW(configs->Find(game, name), std::invalid_argument) << game << " " << name;
        EXPECT_THROW(configs->FindFile(game, name), std::invalid_argument) << game << " " << name;
    }
}

TYPED_TEST(StoreContractTest, AConfigurationLinkedFromOutsideTheFolderIsNotServed) {
    TempFolder folder;
    TempFolder outside;
    testing::TestBackend::WriteFile(outside.Path() / "secret.json", R"({"secret":1})");
    std::filesystem::create_directories(folder.Path() / "shoal");
    std::filesystem::create_symlink(outside.Path() / "secret.json",
                                    folder.Path() / "shoal" / "default.json");
    auto configs = this->stores_.Configs(folder.Path());
    EXPECT_EQ(configs->Find("shoal", "1.0"), std::nullopt);
}

}  // namespace
}  // namespace shoal
