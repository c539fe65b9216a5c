// The rules the backend's connections live by, at times given by the test.
#include <gtest/gtest.h>

#include <vector>

#include "backend/ConnectionLedger.h"

namespace shoal {
namespace {

using backend::ConnectionLedger;
using std::chrono::milliseconds;

class ConnectionLedgerTest : public ::testing::Test {
  protected:
    // Runs one sweep at `start_` plus the given time and returns the sockets it reported, in the
    // order reported.
    std::vector<int> CutAt(milliseconds after) {
        std::vector<int> cut;
        ledger_.CutOverdue(start_ + after,
                           [&cut](int socket, const std::string&, int) { cut.push_back(socket); });
        return cut;
    }

    ConnectionLedger ledger_{milliseconds(500)};
    // Time starts at the clock's epoch and moves only through the values passed in, so no test
    // sleeps.
    ConnectionLedger::Clock::time_point start_{};
    // Only the addresses of these two are used, as the keys that tell connections apart; their
    // values do not matter.
    int first_ = 0;
    int second_ = 0;
};

TEST_F(ConnectionLedgerTest, ARequestStillArrivingPastItsReadTimeIsCutOnce) {
    ledger_.Opened(&first_, 7, "10.0.0.1", 4007, start_);
    ledger_.Opened(&second_, 8, "10.0.0.2", 4008, start_ + milliseconds(300));
    // With 500 ms allowed, socket 7 is overdue after 500 and socket 8, opened at 300, after 800.
    // At 700 nothing is cut: 7 has already been reported and 8 has waited 400.
    EXPECT_TRUE(CutAt(milliseconds(499)).empty());
    EXPECT_EQ(CutAt(milliseconds(501)), std::vector<int>{7});
    EXPECT_TRUE(CutAt(milliseconds(700)).empty());
    EXPECT_EQ(CutAt(milliseconds(801)), std::vector<int>{8});
}

TEST_F(ConnectionLedgerTest, ARequestReadInTimeIsNeverCut) {
    ledger_.Opened(&first_, 7, "10.0.0.1", 4007, start_);
    // Once the request has been read the time limit no longer applies, however long the answer
    // takes.
    ledger_.RequestRead(&first_);
    EXPECT_TRUE(CutAt(milliseconds(60000)).empty());
}

TEST_F(ConnectionLedgerTest, ConnectionsAreCountedPerAddressUntilTheyClose) {
    ledger_.Opened(&first_, 7, "10.0.0.1", 4007, start_);
    ledger_.Opened(&second_, 8, "10.0.0.1", 4008, start_);
    EXPECT_EQ(ledger_.OpenFrom("10.0.0.1"), 2u);
    EXPECT_EQ(ledger_.OpenFrom("10.0.0.2"), 0u);
    ledger_.Closed(&first_);
    ledger_.Closed(&first_);  // told twice: counted once
    EXPECT_EQ(ledger_.OpenFrom("10.0.0.1"), 1u);
    ledger_.Closed(&second_);
    EXPECT_EQ(ledger_.OpenFrom("10.0.0.1"), 0u);
    // Closed connections must leave the ledger: a system may give the same socket number to a new
    // connection, which a late cut would hit.
    EXPECT_TRUE(CutAt(milliseconds(1000)).empty());
}

}  // namespace
}  // namespace shoal
