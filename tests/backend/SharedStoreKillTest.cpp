// Backends on one PostgreSQL store are killed (SIGKILL) and brought back while clients post the
// game's events through them: every acknowledged event is in the store, once.
#include <gtest/gtest.h>

#include "tests/backend/support/IngestLoad.h"
#include "tests/backend/support/PostgresServer.h"

namespace shoal {
namespace {

TEST(SharedStoreKillTest, FiveKillsOfTwoBackendsLoseAndDuplicateNoAcknowledgedEvent) {
    auto* server = testing::PostgresServer::Shared();
    if (server == nullptr) {
        GTEST_SKIP() << testing::PostgresServer::kMissing;
    }
    bench::IngestSettings settings;
    settings.backend = SHOAL_BACKEND;
    settings.store = server->NewDatabase();
    settings.instances = 2;
    settings.connections = 16;
    settings.kills = 5;
    settings.batchesBetweenKills = 100;
    const auto result = bench::RunIngest(settings);
    EXPECT_EQ(result.kills, 5);
    EXPECT_EQ(result.crashes, 0) << "an instance ended on its own (a sanitizer's finding?)";
    EXPECT_GE(result.acknowledged, 6u * 100u * 10u);
    EXPECT_EQ(result.lost, 0u);
    EXPECT_EQ(result.duplicated, 0u);
    EXPECT_EQ(result.unknown, 0u);
}

}  // namespace
}  // namespace shoal
