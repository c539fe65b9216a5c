/*
 * Drives VelloraNative through its static calls and checks what becomes of the events: SendEvent
 * stores them in a SQLite outbox, a sender posts them, and they leave the outbox once the backend
 * has taken them. The other end is either a TestBackend on a loopback port or a FakeWebRequests
 * that holds or fails the posts. Cases on the real-time scheduler poll with WaitUntil, while those
 * that count delays move gameTime_ by hand. Further cases cover the advertising id's file and, at
 * the end, the outbox itself on damaged, differently laid out and blocked files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "android/RandomUuid.h"
#include "android/SqliteEventOutbox.h"
#include "android/VelloraNative.h"
#include "engine/core/Schedulers.h"
#include "engine/java/NativeJavaBridge.h"
#include "engine/net/CompletableWebOperation.h"
#include "engine/net/CurlWebRequests.h"
#include "engine/net/testing/FakeWebRequests.h"
#include "tests/backend/support/TestBackend.h"

// POSIX leaves it to the program to declare this; posix_spawn needs it to hand the test's
// environment on to the child.
extern char** environ;

namespace shoal {
namespace {

using android::JavaNativesConfig;
using android::VelloraNative;
using engine::net::testing::FakeWebRequests;
using platform::JavaValue;
using testing::TempFolder;
using testing::TestBackend;
using testing::WaitUntil;

// The arguments in the order SendEvent takes them. The texts all differ, so two fields swapped on
// the way to the backend would show up in the field-by-field checks. The level sits at index 1,
// which WrongCallsThrowJavaExceptions relies on to replace it.
std::vector<JavaValue> EventArguments(const std::string& name, std::int32_t level) {
    return {name,
            level,
            std::int32_t{2},
            std::string("{\"k\":1}"),
            std::string("1.4"),
            std::string("desk"),
            std::string("device-7"),
            std::string("idfa-7"),
            std::string("Linux 6"),
            std::string("[60]"),
            std::string("Organic"),
            std::string("spring")};
}

class VelloraNativeTest : public ::testing::Test {
  protected:
    // Every configuration made in one test names the same data folder, which is how a second
    // VelloraNative finds what the first one left behind. It holds a plain pointer to the
    // fixture's scheduler, so whatever is built from it must end before the fixture does.
    JavaNativesConfig Config(const std::string& backendUrl) const {
        JavaNativesConfig config;
        config.dataFolder = data_.Path();
        config.outbox = android::SqliteEventOutbox::InDataFolder(data_.Path());
        config.scheduler = &scheduler_;
        config.backendUrl = backendUrl;
        config.bearerToken = TestBackend::kToken;
        // Delays this short let a real-time case get through several failed posts in well under a
        // second.
        config.firstRetryDelay = std::chrono::milliseconds(10);
        config.longestRetryDelay = std::chrono::milliseconds(100);
        return config;
    }

    // The second argument is the game id that later comes back as the stored event's gameId.
    static void Init(VelloraNative& vellora) {
        vellora.CallStatic("Init", {std::string(TestBackend::kToken), std::string("shoal-test")});
    }

    // Opens the outbox file a second time, next to the one the sender may have open, so the tests
    // see what another run would find there and need no access to VelloraNative's inside.
    std::size_t OutboxCount() const {
        android::SqliteEventOutbox outbox(data_.Path() / android::SqliteEventOutbox::kFileName);
        return outbox.Count();
    }

    // Every stored event name, asserting that no event was stored twice.
    static std::multiset<std::string> StoredNames(TestBackend& backend) {
        // A multiset, so that one name stored under two different ids still shows as an extra
        // entry when compared with the expected names.
        std::multiset<std::string> names;
        std::set<std::string> ids;
        for (const auto& stored : backend.Events().Latest(1000)) {
            names.insert(stored.event.eventName);
            // insert reports false in second when the id is already in the set, which means the
            // backend stored the same event twice.
            EXPECT_TRUE(ids.insert(stored.event.eventId).second) << stored.event.eventId;
        }
        return names;
    }

    TempFolder data_;
    // Mutable because Config is const yet has to hand out a pointer to a scheduler that can be
    // changed.
    mutable engine::RealTimeScheduler scheduler_;
    // For the cases that count delays exactly.
    engine::GameTimeScheduler gameTime_;
    // Apart from data_, so the backend's files never mix with the outbox, and a backend started
    // again on this folder finds its earlier store.
    TempFolder backendRoot_;
    engine::net::CurlWebRequests web_;
};

TEST_F(VelloraNativeTest, EventsArriveOnceEachWhenTheBackendComesBack) {
    int port = 0;
    {
        // Runs just long enough to be given a free port. Once it is gone, connections to that port
        // are refused until the second backend takes the same one.
        TestBackend first(backendRoot_.Path());
        port = first.Port();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    VelloraNative vellora(Config(url), web_);
    Init(vellora);
    for (int i = 0; i < 5; ++i) {
        vellora.CallStatic("SendEvent", EventArguments("event_" + std::to_string(i), i));
    }
    // Posts can only fail at this point, and a failed post must leave its events in the outbox.
    EXPECT_EQ(OutboxCount(), 5u);

    TestBackend backend(backendRoot_.Path(), port);
    ASSERT_TRUE(WaitUntil([&] { return backend.Events().Count() >= 5; }));
    // The backend stores a batch before its answer reaches the sender, and only then are the
    // events removed, so the outbox may empty a moment after the backend's count reaches five.
    EXPECT_TRUE(WaitUntil([&] { return OutboxCount() == 0; }));
    EXPECT_EQ(StoredNames(backend),
              (std::multiset<std::string>{"event_0", "event_1", "event_2", "event_3", "event_4"}));

    // The newest event is the last one sent, event_4, hence the level 4 below.
    const auto stored = backend.Events().Latest(1).at(0).event;
    EXPECT_TRUE(android::IsUuidText(stored.eventId));
    EXPECT_EQ(stored.gameId, "shoal-test");
    EXPECT_EQ(stored.level, 4);
    EXPECT_EQ(stored.stage, 2);
    EXPECT_EQ(stored.context, "{\"k\":1}");
    EXPECT_EQ(stored.appVersion, "1.4");
    EXPECT_EQ(stored.device, "desk");
    EXPECT_EQ(stored.deviceId, "device-7");
    EXPECT_EQ(stored.deviceIdfa, "idfa-7");
    EXPECT_EQ(stored.deviceOs, "Linux 6");
    EXPECT_EQ(stored.fps, "[60]");
    EXPECT_EQ(stored.source, "Organic");
    EXPECT_EQ(stored.campaign, "spring");
    // The bound is a time in September 2020 counted in milliseconds. A time wrongly given in
    // seconds, such as 1700000000, would fall far below it.
    EXPECT_GT(stored.clientTimeMs, 1600000000000);
}

TEST_F(VelloraNativeTest, EventsLeftByAStoppedSenderAreDeliveredByTheNextOne) {
    FakeWebRequests neverAnswering;
    const std::string url = "http://127.0.0.1:1";
    // Posts to this address stay unanswered, so the sender is left waiting on its first one.
    neverAnswering.Hold(url + "/events");
    {
        VelloraNative vellora(Config(url), neverAnswering);
        Init(vellora);
        for (int i = 0; i < 3; ++i) {
            vellora.CallStatic("SendEvent", EventArguments("left_" + std::to_string(i), i));
        }
        // Makes sure a post really is under way when the block ends; otherwise the sender might be
        // stopped before it had started one.
        ASSERT_TRUE(WaitUntil([&] { return neverAnswering.RequestCount() >= 1; }));
    }  // stopped with a post in flight and nothing delivered

    TestBackend backend(backendRoot_.Path());
    // Gets neither Init nor SendEvent: the events waiting in the file are enough to make it post.
    VelloraNative next(Config(backend.Url()), web_);
    ASSERT_TRUE(WaitUntil([&] { return backend.Events().Count() >= 3; }));
    EXPECT_EQ(StoredNames(backend), (std::multiset<std::string>{"left_0", "left_1", "left_2"}));
}

// The SDK keeps its own handle to the class, so the class outlives the bridge; the web requests
// its sender posts with do not.
TEST_F(VelloraNativeTest, TheBridgesEndStopsTheSenderWhileAHandleToTheClassLivesOn) {
    // Held by pointer so that the test can destroy it while the class is still alive.
    auto web = std::make_unique<FakeWebRequests>();
    const std::string url = "http://127.0.0.1:1";
    web->Hold(url + "/events");
    std::shared_ptr<platform::IJavaClass> kept;
    {
        engine::java::NativeJavaBridge bridge;
        auto config = Config(url);
        config.scheduler = &gameTime_;
        bridge.Register(VelloraNative::kClassName, std::make_shared<VelloraNative>(config, *web));
        kept = bridge.FindClass(VelloraNative::kClassName);
        kept->CallStatic("SendEvent", EventArguments("quitting", 1));
        // Lets the scheduler run the first post; with game time nothing happens until the clock is
        // moved.
        gameTime_.AdvanceBy(std::chrono::milliseconds(1));
        ASSERT_EQ(web->RequestCount(), 1u);
    }
    // A sender still running would post again 10 ms after this failure.
    web->Complete(url + "/events", FakeWebRequests::Unreachable());
    // Far beyond the longest retry delay of 100 ms, so a sender still running would have posted
    // several times by now.
    gameTime_.AdvanceBy(std::chrono::seconds(1));
    EXPECT_EQ(web->RequestCount(), 1u);
    // With its sender stopped the class still takes events, but only stores them.
    kept->CallStatic("SendEvent", EventArguments("after_the_end", 2));
    // Freed before the class, so the class's own destruction must also manage without the web
    // requests.
    web.reset();
    kept.reset();
    EXPECT_EQ(OutboxCount(), 2u) << "both wait for the next run";
}

TEST_F(VelloraNativeTest, EventsOfAKilledProcessAreDeliveredByTheNextStart) {
    // Nobody listens on this port, so the child cannot deliver any event before it dies.
    const std::string refused = "http://127.0.0.1:" + std::to_string(testing::UnusedLoopbackPort());
    std::string program = SHOAL_CRASH_CHILD;
    // Local strings that can be changed, because argv takes char* and not const char*; they must
    // live until the spawn call has returned.
    std::string folder = data_.Path().string();
    std::string count = "20";
    char* argv[] = {program.data(), folder.data(), const_cast<char*>(refused.c_str()), count.data(),
                    nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number itself instead of setting errno, so 0 means the child
    // was started.
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child got as far as its raise. A usage error or an exception would have
    // ended it with an exit code or another signal, and the count below would then say nothing
    // about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_EQ(OutboxCount(), 20u);

    TestBackend backend(backendRoot_.Path());
    VelloraNative restarted(Config(backend.Url()), web_);
    ASSERT_TRUE(WaitUntil([&] { return backend.Events().Count() >= 20; }));
    const auto names = StoredNames(backend);
    EXPECT_EQ(names.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(names.count("crash_event_" + std::to_string(i)), 1u) << i;
    }
    // The restarted object was never given a game id, so this one must have been kept with the
    // event in the outbox.
    EXPECT_EQ(backend.Events().Latest(1).at(0).event.gameId, "crash-game");
}

// Lets the first post reach the backend but reports its answer as lost, as a dropped connection
// would after the backend stored the batch.
class LosesFirstAnswer final : public platform::IWebRequests {
  public:
    // Keeps only a reference, so the inner requests must outlive this object.
    explicit LosesFirstAnswer(platform::IWebRequests& inner) : inner_(inner) {}
    std::shared_ptr<platform::IWebOperation> Send(platform::WebRequest request) override {
        auto operation = inner_.Send(std::move(request));
        // exchange returns the previous value: false for the first call, which goes on to lose its
        // answer, and true for all later ones. Being one atomic step, it picks a single loser even
        // if two posts start together.
        if (lost_.exchange(true)) {
            return operation;
        }
        // Waits for the real answer, so that the batch is already stored when the loss is
        // reported. Without it the second post could overtake the first and the case would no
        // longer test a repeat.
        operation->Wait(std::chrono::seconds(5));
        auto lost = std::make_shared<engine::net::CompletableWebOperation>();
        lost->Complete(FakeWebRequests::Unreachable("connection reset"));
        return lost;
    }

  private:
    platform::IWebRequests& inner_;
    std::atomic<bool> lost_{false};
};

TEST_F(VelloraNativeTest, ABatchSentAgainAfterALostAnswerIsStoredOnce) {
    TestBackend backend(backendRoot_.Path());
    LosesFirstAnswer lossy(web_);
    VelloraNative vellora(Config(backend.Url()), lossy);
    Init(vellora);
    vellora.CallStatic("SendEvent", EventArguments("level_start", 1));
    // The outbox empties only after an answer has got through, that is, after the batch has been
    // sent a second time. The backend has then seen the same event id twice.
    ASSERT_TRUE(WaitUntil([&] { return OutboxCount() == 0; }));
    EXPECT_EQ(StoredNames(backend), (std::multiset<std::string>{"level_start"}));
}

TEST_F(VelloraNativeTest, FailedPostsAreRetriedWithGrowingDelays) {
    FakeWebRequests down;
    const std::string url = "http://127.0.0.1:1";
    down.Respond(url + "/events", FakeWebRequests::Unreachable());
    auto config = Config(url);
    // The fixture's limit of 100 ms would cut the fifth delay from 160 to 100 ms and spoil the
    // doubling counted below.
    config.longestRetryDelay = std::chrono::seconds(10);
    config.scheduler = &gameTime_;
    VelloraNative vellora(config, down);
    vellora.CallStatic("SendEvent", EventArguments("ping", 0));
    // Delays of 10, 20, 40, 80, 160 and 320 ms: posts at 0, 10, 30, 70, 150, 310 and 630 ms, and
    // the next one only at 1270 ms.
    gameTime_.AdvanceTo(std::chrono::milliseconds(1269));
    // The delays so far add up to 10 + 20 + 40 + 80 + 160 + 320 = 630 ms, and the next one of 640
    // ms ends at 1270, one millisecond after the clock stops.
    EXPECT_EQ(down.RequestCount(), 7u);
    EXPECT_EQ(OutboxCount(), 1u);

    const auto request = down.Requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, url + "/events");
    // Init was not called here, so the token comes from the configuration.
    EXPECT_THAT(request.headers,
                ::testing::Contains(std::make_pair(std::string("Authorization"),
                                                   std::string("Bearer ") + TestBackend::kToken)));
}

TEST_F(VelloraNativeTest, AdvertisingIdIsLookedUpInTheBackgroundAndStaysTheSame) {
    FakeWebRequests web;
    std::string id;
    {
        VelloraNative vellora(Config("http://127.0.0.1:1"), web);
        // False both before a lookup and after it; it is true only while one is pending.
        EXPECT_EQ(vellora.GetStatic("CheckIdfa"), JavaValue(false));
        vellora.CallStatic("determineAdvertisingInfo", {});
        // Waiting for false works because determineAdvertisingInfo has already turned the flag to
        // true when it returns. If it were set later, in the background, this could pass before
        // the id exists.
        ASSERT_TRUE(WaitUntil([&] { return vellora.GetStatic("CheckIdfa") == JavaValue(false); }));
        id = std::get<std::string>(vellora.GetStatic("IDFA"));
        EXPECT_TRUE(android::IsUuidText(id)) << id;
    }
    // Same data folder, so the lookup must find the id stored by the first object instead of
    // making a new one.
    VelloraNative restarted(Config("http://127.0.0.1:1"), web);
    restarted.CallStatic("determineAdvertisingInfo", {});
    ASSERT_TRUE(WaitUntil([&] { return restarted.GetStatic("CheckIdfa") == JavaValue(false); }));
    EXPECT_EQ(restarted.GetStatic("IDFA"), JavaValue(id));

    TempFolder otherInstallation;
    auto config = Config("http://127.0.0.1:1");
    // Only the folder for the advertising id moves; the outbox chosen by Config stays where it
    // was.
    config.dataFolder = otherInstallation.Path();
    VelloraNative other(config, web);
    other.CallStatic("determineAdvertisingInfo", {});
    ASSERT_TRUE(WaitUntil([&] { return other.GetStatic("CheckIdfa") == JavaValue(false); }));
    EXPECT_NE(other.GetStatic("IDFA"), JavaValue(id));
}

TEST_F(VelloraNativeTest, CheckIdfaStaysTrueWhileTheLookupIsDelayed) {
    FakeWebRequests web;
    auto config = Config("http://127.0.0.1:1");
    // Longer than the test may take, so the flag is sure to be still true when it is read.
    config.advertisingLookupDelay = std::chrono::seconds(30);
    const auto started = std::chrono::steady_clock::now();
    {
        VelloraNative vellora(config, web);
        vellora.CallStatic("determineAdvertisingInfo", {});
        EXPECT_EQ(vellora.GetStatic("CheckIdfa"), JavaValue(true));
        EXPECT_EQ(vellora.GetStatic("IDFA"), JavaValue(std::string()));
    }
    // Measured after the block, so it includes the destructor, which has to break off the
    // 30-second wait instead of sitting it out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(VelloraNativeTest, AMalformedStoredIdIsReplaced) {
    TestBackend::WriteFile(data_.Path() / VelloraNative::kAdvertisingIdFile, "garbage\n");
    FakeWebRequests web;
    VelloraNative vellora(Config("http://127.0.0.1:1"), web);
    vellora.CallStatic("determineAdvertisingInfo", {});
    ASSERT_TRUE(WaitUntil([&] { return vellora.GetStatic("CheckIdfa") == JavaValue(false); }));
    const auto id = std::get<std::string>(vellora.GetStatic("IDFA"));
    EXPECT_TRUE(android::IsUuidText(id));
    std::ifstream stored(data_.Path() / VelloraNative::kAdvertisingIdFile);
    std::string line;
    std::getline(stored, line);
    // The new id must also be on disk, or the next start would make yet another one.
    EXPECT_EQ(line, id);
}

TEST_F(VelloraNativeTest, WrongCallsThrowJavaExceptions) {
    FakeWebRequests web;
    VelloraNative vellora(Config("http://127.0.0.1:1"), web);
    auto badLevel = EventArguments("ping", 0);
    // A text where the level's integer belongs.
    badLevel[1] = std::string("one");
    auto noName = EventArguments("", 0);
    EXPECT_THROW(vellora.CallStatic("SendEvent", badLevel), platform::JavaException);
    EXPECT_THROW(vellora.CallStatic("SendEvent", noName), platform::JavaException);
    EXPECT_THROW(vellora.CallStatic("SendEvent", {std::string("ping")}), platform::JavaException);
    EXPECT_THROW(vellora.CallStatic("Init", {std::string("token")}), platform::JavaException);
    EXPECT_THROW(vellora.CallStatic("Nope", {}), platform::JavaException);
    EXPECT_THROW(vellora.GetStatic("Nope"), platform::JavaException);
    // A refused call must leave nothing behind, not even the event whose only fault was its level.
    EXPECT_EQ(OutboxCount(), 0u);
}

// Opens an outbox on a file it cannot use and checks that it starts empty, works normally from
// then on and keeps the old file under a new name.
void ExpectAFreshOutboxWithTheDamagedFileAside(const std::filesystem::path& folder,
                                               const std::filesystem::path& file) {
    android::SqliteEventOutbox outbox(file);
    EXPECT_EQ(outbox.Count(), 0u);
    engine::net::BackendEvent event;
    event.eventId = "id";
    event.eventName = "ping";
    outbox.Add(event);
    EXPECT_EQ(outbox.Oldest(10).events, std::vector{event});
    EXPECT_TRUE(std::filesystem::exists(folder / "outbox.sqlite3.corrupt"));
}

TEST(EventOutboxTest, ADamagedFileIsMovedAsideAndTheOutboxStartsEmpty) {
    TempFolder folder;
    const auto file = folder.Path() / "outbox.sqlite3";
    // One page's worth of bytes without the header every SQLite database starts with, so SQLite
    // refuses it as not a database.
    TestBackend::WriteFile(file, std::string(4096, 'x'));
    ExpectAFreshOutboxWithTheDamagedFileAside(folder.Path(), file);
}

TEST(EventOutboxTest, AFileWithAnOutboxTableOfAnotherLayoutIsMovedAsideAndTheOutboxStartsEmpty) {
    TempFolder folder;
    const auto file = folder.Path() / "outbox.sqlite3";
    {
        // A sound database this time: SQLite opens it without complaint, and only the columns of
        // its outbox table show that it cannot be used.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL;"
                               "CREATE TABLE outbox (sequence INTEGER PRIMARY KEY, body TEXT);"
                               "INSERT INTO outbox (body) VALUES ('old');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the outbox opens the file, so that no other connection is in the way when
        // it is moved.
        sqlite3_close(db);
    }
    ExpectAFreshOutboxWithTheDamagedFileAside(folder.Path(), file);
}

TEST(EventOutboxTest, AnOutboxThatCannotBeOpenedKeepsEventsInMemoryUntilTheFileCanBeUsed) {
    TempFolder folder;
    const auto blocked = folder.Path() / "data";
    TestBackend::WriteFile(blocked, "a file where the data folder should be");
    const auto file = blocked / "outbox.sqlite3";
    // With a wait of zero every call of RetryFileWhenDue tries the file again, so the test needs
    // no clock.
    android::SqliteEventOutbox outbox(file, std::chrono::milliseconds(0));
    EXPECT_TRUE(outbox.InMemory());
    engine::net::BackendEvent event;
    event.eventId = "kept";
    event.eventName = "ping";
    outbox.Add(event);
    outbox.RetryFileWhenDue();
    EXPECT_TRUE(outbox.InMemory()) << "the file is still blocked";
    EXPECT_EQ(outbox.Oldest(10).events, std::vector{event});

    // Clears the path, so the next attempt can create the folder and the file in it.
    std::filesystem::remove(blocked);
    outbox.RetryFileWhenDue();
    EXPECT_FALSE(outbox.InMemory());
    EXPECT_EQ(outbox.Oldest(10).events, std::vector{event});
    // A second outbox on the same file can only see what was written to disk, not what the first
    // one holds in memory.
    android::SqliteEventOutbox onDisk(file);
    EXPECT_EQ(onDisk.Count(), 1u) << "the event moved into the file";
}

}  // namespace
}  // namespace shoal
