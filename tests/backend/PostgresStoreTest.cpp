// Backends sharing one PostgreSQL database: what one takes, every other serves, and what
// PostgreSQL cannot hold is refused as a bad request rather than failing the backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/BackendServer.h"
#include "backend/PostgresEventStore.h"
#include "backend/PostgresSinkStore.h"
#include "tests/backend/support/PostgresServer.h"
#include "tests/backend/support/RawConnection.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/TempFolder.h"

namespace shoal {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::RawAnswer;
using testing::TempFolder;
using testing::TestBackend;

constexpr const char* kAuthorized = "Authorization: Bearer test-backend-token\r\n";

class SharedPostgresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* server = testing::PostgresServer::Shared();
        if (server == nullptr) {
            GTEST_SKIP() << testing::PostgresServer::kMissing;
        }
        address_ = server->NewDatabase();
        TestBackend::WriteFile(folder_.Path() / "configs" / "shoal" / "default.json",
                               R"({"from":"the folder"})");
    }

    std::unique_ptr<backend::BackendServer> StartBackend(const std::filesystem::path& configs) {
        backend::BackendServerSettings settings;
        settings.store = address_;
        settings.configsFolder = configs;
        settings.dataFolder = folder_.Path() / "unused";
        settings.token = TestBackend::kToken;
        auto server = std::make_unique<backend::BackendServer>(settings);
        server->Start();
        return server;
    }

    static int PortOf(const backend::BackendServer& server) {
        const std::string url = server.Url();
        return std::stoi(url.substr(url.rfind(':') + 1));
    }

    TempFolder folder_;
    std::string address_;
};

TEST_F(SharedPostgresTest, WhatOneBackendTakesAnotherServes) {
    auto first = StartBackend(folder_.Path() / "configs");
    // The second has no folder of its own: the configuration comes from the database.
    auto second = StartBackend({});
    const std::string batch =
        R"({"events":[{"event_id":"e-1","event_name":"app_start","level":1,"stage":1,)"
        R"("client_time_ms":5}]})";
    const auto posted =
        testing::Request(PortOf(*first), "POST", "/events",
                         std::string(kAuthorized) + "Content-Type: application/json\r\n", batch);
    EXPECT_EQ(posted.status, 200);
    EXPECT_THAT(posted.body, HasSubstr(R"("stored":1)"));
    const auto again =
        testing::Request(PortOf(*second), "POST", "/events",
                         std::string(kAuthorized) + "Content-Type: application/json\r\n", batch);
    EXPECT_THAT(again.body, HasSubstr(R"("stored":0)")) << "the other backend stored it again";
    const auto listed = testing::Request(PortOf(*second), "GET", "/events", kAuthorized);
    EXPECT_THAT(listed.body, HasSubstr(R"("event_id":"e-1")"));
    const auto config =
        testing::Request(PortOf(*second), "GET", "/mobile/configs/shoal/1.0", kAuthorized);
    EXPECT_EQ(config.status, 200);
    EXPECT_EQ(config.body, R"({"from":"the folder"})");
}

TEST_F(SharedPostgresTest, ALoginThroughOneBackendOpensThePagesOfAnother) {
    auto first = StartBackend(folder_.Path() / "configs");
    auto second = StartBackend({});
    const auto login = testing::Request(
        PortOf(*first), "POST", "/login", "Content-Type: application/x-www-form-urlencoded\r\n",
        std::string("page=/events.html&token=") + TestBackend::kToken);
    ASSERT_EQ(login.status, 303);
    const std::string cookie = login.Header("Set-Cookie");
    const std::string header = "Cookie: " + cookie.substr(0, cookie.find(';')) + "\r\n";
    EXPECT_EQ(testing::Request(PortOf(*second), "GET", "/events.html", header).status, 200);
    EXPECT_EQ(
        testing::Request(PortOf(*second), "GET", "/events.html", "Cookie: shoal_session=00\r\n")
            .status,
        401);
}

TEST_F(SharedPostgresTest, ATextWithANulByteIsABadRequestAndNothingOfItsBatchIsKept) {
    auto server = StartBackend({});
    const std::string batch =
        R"({"events":[{"event_id":"fine","event_name":"a","level":1,"stage":1,"client_time_ms":5},)"
        R"({"event_id":"bad","event_name":"a\u0000b","level":1,"stage":1,"client_time_ms":5}]})";
    const auto events =
        testing::Request(PortOf(*server), "POST", "/events",
                         std::string(kAuthorized) + "Content-Type: application/json\r\n", batch);
    EXPECT_EQ(events.status, 400) << events.body;
    EXPECT_THAT(events.body, HasSubstr("event_name holds a NUL character"));
    EXPECT_EQ(server->Events().Count(), 0u);
    const auto sinks = testing::Request(
        PortOf(*server), "POST", "/sinks/adjust",
        std::string(kAuthorized) + "Content-Type: application/json\r\n",
        R"({"records":[{"record_id":"r\u0000","device_id":"d","time_ms":1,"name":"n",)"
        R"("payload":{}}]})");
    EXPECT_EQ(sinks.status, 400) << sinks.body;
    EXPECT_EQ(server->Sinks().Count(), 0u);
}

TEST(PostgresAddressTest, AStoreThatCannotBeReachedStopsTheStartWithoutTellingItsPassword) {
    backend::BackendServerSettings settings;
    settings.token = TestBackend::kToken;
    settings.store = "postgresql://shoal:hunter2-secret@127.0.0.1:" +
                     std::to_string(testing::UnusedLoopbackPort()) + "/events";
    try {
        backend::BackendServer server(settings);
        ADD_FAILURE() << "the backend started without its store";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("cannot connect to the PostgreSQL store"));
        EXPECT_THAT(error.what(), Not(HasSubstr("hunter2")));
    }
}

TEST(PostgresRestartTest, StoresCarryOnWhenTheDatabaseServerRestarts) {
    const auto binaries = testing::PostgresServer::FindBinaries();
    if (binaries.empty()) {
        GTEST_SKIP() << testing::PostgresServer::kMissing;
    }
    // A server of its own, which the others' tests must not see go away; durable, since it is
    // stopped as a crash would stop it, and a commit not yet written would be lost with it.
    testing::PostgresServer server(binaries, true);
    backend::PostgresDatabase database(server.NewDatabase());
    backend::PostgresEventStore events(database);
    engine::net::BackendEvent event;
    event.eventId = "before";
    event.eventName = "app_start";
    ASSERT_EQ(events.Store({event}, 1), 1u);
    server.Restart();
    event.eventId = "after";
    EXPECT_EQ(events.Store({event}, 2), 1u) << "the dropped connection was not opened anew";
    EXPECT_EQ(events.Count(), 2u);
}

}  // namespace
}  // namespace shoal
