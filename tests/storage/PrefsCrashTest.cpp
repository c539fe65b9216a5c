#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/storage/CrashWriterRecord.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace shoal::engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 30;
constexpr auto kShortestRun = 5ms;
constexpr auto kLongestRun = 400ms;
// The store's promise: a write is on disk within 100 ms. The margin absorbs scheduling delays on
// a loaded machine (130 ms seen with every core busy); the runs longer than bound + margin catch
// a store that commits too rarely, or only on Save.
constexpr auto kWriteToDiskBound = 100ms;
constexpr auto kMargin = 200ms;
constexpr auto kChildStartTimeout = 30s;

// A running crash writer whose stdout is a pipe to us.
class CrashWriter {
  public:
    explicit CrashWriter(const std::filesystem::path& folder) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2 failed");
        }
        readEnd_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string program = SHOAL_CRASH_WRITER_PATH;
        const std::string folderArgument = folder.string();
        char* argv[] = {const_cast<char*>(program.c_str()),
                        const_cast<char*>(folderArgument.c_str()), nullptr};
        const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(readEnd_);
            throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
        }
    }
    ~CrashWriter() {
        if (pid_ > 0) {
            Kill();
        }
        close(readEnd_);
    }

    void WaitForFirstRecord(Clock::time_point deadline) {
        while (bytes_.size() < sizeof(testing::CrashWriterRecord) && Clock::now() < deadline &&
               ReadOnce(deadline - Clock::now())) {
        }
    }

    void ReadUntil(Clock::time_point until) {
        while (Clock::now() < until && ReadOnce(until - Clock::now())) {
        }
    }

    // Kills the child with SIGKILL, collects what it reported before, and returns the moment of
    // the kill.
    Clock::time_point Kill() {
        const auto killedAt = Clock::now();
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        const auto deadline = Clock::now() + 5s;
        while (Clock::now() < deadline && ReadOnce(deadline - Clock::now())) {
        }
        return killedAt;
    }

    std::vector<testing::CrashWriterRecord> Records() const {
        std::vector<testing::CrashWriterRecord> records(bytes_.size() /
                                                        sizeof(testing::CrashWriterRecord));
        std::memcpy(records.data(), bytes_.data(), records.size() * sizeof records[0]);
        return records;
    }

  private:
    // Reads what arrives within `timeout`; false once the child's end of the pipe is closed.
    bool ReadOnce(Clock::duration timeout) {
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
        pollfd fd{readEnd_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(std::max<long long>(ms, 0))) <= 0) {
            return true;
        }
        char buffer[4096];
        const ssize_t got = read(readEnd_, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        bytes_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int readEnd_ = -1;
    std::string bytes_;
};

struct RoundOutcome {
    std::int64_t acknowledged = 0;  // last step the child reported
    std::int64_t lostAgeNanos = 0;  // age at the kill of the oldest acknowledged write not on disk
};

void RunRound(std::chrono::milliseconds runLength, RoundOutcome& outcome) {
    shoal::testing::TempFolder folder;
    CrashWriter child(folder.Path());
    child.WaitForFirstRecord(Clock::now() + kChildStartTimeout);
    ASSERT_FALSE(child.Records().empty()) << "the crash writer reported no write";
    child.ReadUntil(Clock::now() + runLength);
    const auto killedAt = child.Kill();
    const auto records = child.Records();

    std::vector<std::string> errors;
    SqlitePreferenceStore store(folder.Path(),
                                [&errors](const std::string& error) { errors.push_back(error); });
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }

    // The file holds a prefix of the write sequence seq=1, Money=1, seq=2, Money=2, ...: either
    // both keys of the last step on disk, or its seq without its Money.
    const std::int64_t seq = store.GetInt("seq", 0);
    const float money = store.GetFloat("Money", 0.0f);
    EXPECT_EQ(store.HasKey("seq"), seq > 0);
    EXPECT_TRUE(money == static_cast<float>(seq) || money == static_cast<float>(seq - 1))
        << "seq " << seq << " with Money " << money;
    const std::int64_t acknowledged = records.empty() ? 0 : records.back().step;
    // The step after the last report may have been written before the child could report it.
    EXPECT_LE(seq, acknowledged + 1);

    outcome.acknowledged = acknowledged;
    const std::int64_t firstIncompleteStep = money == static_cast<float>(seq) ? seq + 1 : seq;
    if (firstIncompleteStep >= 1 && firstIncompleteStep <= acknowledged) {
        const auto& lost = records[static_cast<std::size_t>(firstIncompleteStep - 1)];
        EXPECT_EQ(lost.step, firstIncompleteStep);
        outcome.lostAgeNanos = killedAt.time_since_epoch().count() - lost.steadyNanos;
    }
}

TEST(PrefsCrashTest, AKilledWriterLeavesARecentPrefixOfItsWritesInAnIntactFile) {
    std::mt19937 random(20240131);
    std::uniform_int_distribution<int> runLength(static_cast<int>(kShortestRun.count()),
                                                 static_cast<int>(kLongestRun.count()));
    std::int64_t maxLostAgeNanos = 0;
    std::int64_t steps = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RoundOutcome outcome;
        RunRound(std::chrono::milliseconds(runLength(random)), outcome);
        EXPECT_LE(outcome.lostAgeNanos,
                  std::chrono::nanoseconds(kWriteToDiskBound + kMargin).count());
        maxLostAgeNanos = std::max(maxLostAgeNanos, outcome.lostAgeNanos);
        steps += outcome.acknowledged;
    }
    const double maxLostAgeMs = static_cast<double>(maxLostAgeNanos) / 1e6;
    std::printf("crash test: %d rounds, %lld acknowledged steps, oldest lost write %.1f ms\n",
                kRounds, static_cast<long long>(steps), maxLostAgeMs);
    RecordProperty("rounds", kRounds);
    RecordProperty("max_lost_write_age_ms", std::to_string(maxLostAgeMs));
}

}  // namespace
}  // namespace shoal::engine
