#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "android/HandOverLine.h"
#include "android/SqliteEventOutbox.h"
#include "tests/support/TempFolder.h"

namespace shoal::android {
namespace {

using engine::net::BackendEvent;
using testing::TempFolder;

BackendEvent Event(const std::string& name, int number) {
    BackendEvent event;
    event.eventId = name + "-" + std::to_string(number);
    event.eventName = name;
    event.context = std::string(300, 'c');
    return event;
}

std::vector<std::string> Ids(const std::vector<BackendEvent>& events) {
    std::vector<std::string> ids;
    for (const BackendEvent& event : events) {
        ids.push_back(event.eventId);
    }
    return ids;
}

std::uintmax_t FilesSize(const std::filesystem::path& folder) {
    std::uintmax_t size = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        size += entry.is_regular_file() ? entry.file_size() : 0;
    }
    return size;
}

// A kill between Add and the writer's move: the files as the dead process left them (a copy taken
// while it lived holds no lock) are what the next start finds.
TEST(SqliteEventOutboxTest, EventsHandedOverBeforeAKillAreThereAtTheNextStartInOrder) {
    TempFolder folder;
    const auto alive = folder.Path() / "alive";
    const auto killed = folder.Path() / "killed";
    std::filesystem::create_directories(killed);
    std::vector<std::string> added;
    SqliteEventOutbox outbox(alive / "outbox.sqlite3");
    outbox.Add(Event("first", 0));
    added.push_back("first-0");
    EXPECT_EQ(outbox.Count(), 1u) << "moves the hand-over into the database";
    for (int i = 1; i < 5; ++i) {
        outbox.Add(Event("later", i));
        added.push_back("later-" + std::to_string(i));
    }
    for (const auto& entry : std::filesystem::directory_iterator(alive)) {
        std::filesystem::copy_file(entry.path(), killed / entry.path().filename());
    }

    SqliteEventOutbox next(killed / "outbox.sqlite3");
    EXPECT_EQ(Ids(next.Oldest(10).events), added);
    EXPECT_EQ(next.Count(), 5u);
}

// Past its limit the outbox drops the oldest events that recur with every action, keeps the ones
// that count (starts, hard currency), and says so once.
TEST(SqliteEventOutboxTest, AFullOutboxDropsTheOldestLowValueEventsFirst) {
    TempFolder folder;
    const std::uint64_t cap = 12 * 1024;
    SqliteEventOutbox outbox(folder.Path() / "outbox.sqlite3", std::chrono::seconds(30), cap);
    outbox.Add(Event("app_start", 0));
    for (int i = 0; i < 60; ++i) {
        outbox.Add(Event("soft_income", i));
    }
    outbox.Add(Event("hard_income", 0));
    const std::size_t kept = outbox.Count();
    EXPECT_LT(kept, 62u);
    EXPECT_EQ(outbox.DroppedAtCap(), 62u - kept);
    const auto ids = Ids(outbox.Oldest(100).events);
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids.front(), "app_start-0");
    EXPECT_EQ(ids.back(), "hard_income-0");
    EXPECT_EQ(ids.at(ids.size() - 2), "soft_income-59") << "the newest low-value ones stay";
}

// A long offline spell drained: the files shrink back instead of keeping their largest size.
TEST(SqliteEventOutboxTest, ADrainedOutboxGivesItsSpaceBack) {
    TempFolder folder;
    SqliteEventOutbox outbox(folder.Path() / "outbox.sqlite3");
    for (int i = 0; i < 20000; ++i) {
        outbox.Add(Event("level_start", i));
    }
    ASSERT_EQ(outbox.Count(), 20000u);
    EXPECT_GT(FilesSize(folder.Path()), 6u * 1024 * 1024);
    for (auto batch = outbox.Oldest(500); batch.lastSequence != 0; batch = outbox.Oldest(500)) {
        outbox.RemoveThrough(batch.lastSequence);
    }
    EXPECT_EQ(outbox.Count(), 0u);
    EXPECT_LT(FilesSize(folder.Path()), 1024u * 1024);
}

// Whatever an event's texts hold comes back from its hand-over line; a line cut short or damaged
// is refused, not half read.
TEST(HandOverLineTest, EveryEventComesBackAndADamagedLineIsRefused) {
    BackendEvent tricky = Event("tab\tline\nslash\\end\\", 3);
    tricky.level = -7;
    tricky.clientTimeMs = 1700000000123;
    tricky.campaign = "\\t";
    BackendEvent empty;
    empty.eventId = "only-an-id";
    for (const BackendEvent& event : {tricky, empty, Event("plain", 1)}) {
        std::string line;
        AppendHandOverLine(line, event);
        ASSERT_EQ(line.find('\n'), line.size() - 1);
        line.pop_back();
        EXPECT_EQ(ParseHandOverLine(line), event) << line;
        // (A line cut inside its last number is told by its missing line break, as the outbox
        // does.)
        for (std::size_t cut : {line.rfind('\t'), line.size() / 2, std::size_t{0}}) {
            EXPECT_EQ(ParseHandOverLine(std::string_view(line).substr(0, cut)), std::nullopt)
                << cut;
        }
    }
    EXPECT_EQ(ParseHandOverLine("id\\x\tg"), std::nullopt) << "an unknown escape";
}

}  // namespace
}  // namespace shoal::android
