/*
 * Exercises the sender that moves stored events from an SQLite outbox to a backend in batches, and
 * checks what each kind of answer does to them: delivered, split, dropped, or kept and retried.
 * Most tests fill the outbox, build a sender over a fake backend, move a game-time scheduler, and
 * then read the outbox, the requests and the drop count. An empty outbox alone does not prove
 * delivery, since dropped events leave it too, so the tests also look at the names taken or at
 * DroppedEvents. The log fixtures add the lines the sender wrote.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "android/EventSender.h"
#include "android/NativeLog.h"
#include "android/SqliteEventOutbox.h"
#include "engine/core/Schedulers.h"
#include "engine/net/BackendEvent.h"
#include "engine/net/CompletableWebOperation.h"
#include "engine/net/testing/FakeWebRequests.h"
#include "tests/backend/support/TestBackend.h"

namespace shoal {
namespace {

using engine::net::testing::FakeWebRequests;
using platform::SchedulerTime;
using testing::TempFolder;
using namespace std::chrono_literals;

// FakeWebRequests is told to answer for this address, while SizeLimitedBackend never looks at it.
constexpr const char* kUrl = "http://127.0.0.1:1/events";

engine::net::BackendEvent Event(const std::string& name, std::size_t contextBytes = 10) {
    // The counter runs on across tests, so no two events made here share an id, even when their
    // names are equal.
    static std::atomic<int> next{0};
    engine::net::BackendEvent event;
    event.eventId = "id-" + std::to_string(next++);
    event.eventName = name;
    event.context = std::string(contextBytes, 'c');
    return event;
}

android::EventSenderSettings Settings() {
    android::EventSenderSettings settings;
    settings.eventsUrl = kUrl;
    // Waits of 10 ms and then 20 ms let dozens of retries fit into the one second that many tests
    // run for.
    settings.firstRetryDelay = std::chrono::milliseconds(10);
    settings.longestRetryDelay = std::chrono::milliseconds(20);
    return settings;
}

// The backend's answer to a batch of `count` events it had not stored before.
platform::WebResponse Receipt(std::uint64_t count) {
    // The counts are those received and those stored; equal counts mean that every event was new.
    return FakeWebRequests::Ok(engine::net::EncodeEventsReceipt({count, count}));
}

// A backend that takes bodies up to a size and answers 413 to larger ones, keeping the names it
// took.
class SizeLimitedBackend final : public platform::IWebRequests {
  public:
    explicit SizeLimitedBackend(std::size_t largestBody) : largestBody_(largestBody) {}

    // Answers on the spot: the operation is already complete when it is returned. The limit
    // applies to the whole encoded body, so ids, names and framing count as well as the context.
    std::shared_ptr<platform::IWebOperation> Send(platform::WebRequest request) override {
        auto operation = std::make_shared<engine::net::CompletableWebOperation>();
        if (request.body.size() > largestBody_) {
            ++refusals;
            operation->Complete(FakeWebRequests::Status(413, "too large"));
            return operation;
        }
        const auto events = engine::net::DecodeEventBatch(request.body);
        {
            // The names go in before the operation completes. Whoever sees the outbox emptied by
            // that answer can therefore already find them in Taken, which the real-time test
            // relies on.
            std::lock_guard lock(mutex_);
            for (const auto& event : events) {
                taken_.insert(event.eventName);
            }
        }
        operation->Complete(Receipt(events.size()));
        return operation;
    }

    std::set<std::string> Taken() const {
        // Returns a copy made under the lock, as a sender on another thread may still be
        // inserting.
        std::lock_guard lock(mutex_);
        return taken_;
    }

    std::atomic<int> refusals{0};

  private:
    const std::size_t largestBody_;
    mutable std::mutex mutex_;
    std::set<std::string> taken_;
};

// Records the scheduler time of every post it passes on.
class TimedPosts final : public platform::IWebRequests {
  public:
    TimedPosts(platform::IWebRequests& inner, const platform::IScheduler& clock)
        : inner_(inner), clock_(clock) {}
    std::shared_ptr<platform::IWebOperation> Send(platform::WebRequest request) override {
        // Noted before the post is passed on, so failed attempts are listed as well as successful
        // ones.
        at.push_back(clock_.Now());
        return inner_.Send(std::move(request));
    }
    std::vector<SchedulerTime> at;

  private:
    // Both are borrowed and must outlive this object.
    platform::IWebRequests& inner_;
    const platform::IScheduler& clock_;
};

// The sender runs in game time: the test moves the clock, and every delay is exact.
class EventSenderTest : public ::testing::Test {
  protected:
    // Runs the sender's work as the clock moves on, for at most `limit` of scheduler time.
    void RunFor(SchedulerTime limit = 60s) { scheduler_.AdvanceBy(limit); }

    // A sender of one stored event to a backend that answers `answer`, timed by `posts`.
    std::unique_ptr<android::EventSender> FailingSender(platform::WebResponse answer,
                                                        std::chrono::seconds firstRetry,
                                                        std::chrono::seconds longestRetry) {
        // The answer and the event are in place before the sender exists, so its first post goes
        // out at 0 s, where the expected lists of times begin.
        web_.Respond(kUrl, std::move(answer));
        outbox_.Add(Event("one"));
        auto settings = Settings();
        settings.firstRetryDelay = firstRetry;
        settings.longestRetryDelay = longestRetry;
        return std::make_unique<android::EventSender>(outbox_, posts_, scheduler_, settings,
                                                      "token");
    }

    // Members are destroyed in reverse order, so posts_ goes before the web_ and scheduler_ it
    // refers to, and the outbox before its folder. The senders are locals of the tests and are
    // gone before any of these.
    TempFolder folder_;
    android::SqliteEventOutbox outbox_{folder_.Path() / "outbox.sqlite3"};
    engine::GameTimeScheduler scheduler_;
    FakeWebRequests web_;
    TimedPosts posts_{web_, scheduler_};
};

TEST_F(EventSenderTest, ABatchRefusedAsTooLargeIsSentAgainInSmallerParts) {
    // Eight events carry 8000 bytes of context alone, twice what this backend takes. Four still
    // carry 4000, which their names and ids push over the limit, so the batch has to shrink
    // further before anything is accepted.
    SizeLimitedBackend backend(4000);
    std::set<std::string> names;
    for (int i = 0; i < 8; ++i) {
        names.insert("e" + std::to_string(i));
        outbox_.Add(Event("e" + std::to_string(i), 1000));
    }
    android::EventSender sender(outbox_, backend, scheduler_, Settings(), "token");
    RunFor();
    ASSERT_EQ(outbox_.Count(), 0u);
    EXPECT_EQ(backend.Taken(), names);
    EXPECT_GT(backend.refusals.load(), 0);
    EXPECT_EQ(sender.DroppedEvents(), 0u);
}

TEST_F(EventSenderTest, BatchesStayWithinTheirByteLimitWhateverTheirCount) {
    // With batchBytes at 10000, three contexts of 3000 bytes fit into a batch and a fourth would
    // make 12000. All twenty together would be 60000, so the absence of refusals shows that the
    // sender split them by size beforehand rather than after a 413.
    SizeLimitedBackend backend(20000);
    for (int i = 0; i < 20; ++i) {
        outbox_.Add(Event("e" + std::to_string(i), 3000));
    }
    auto settings = Settings();
    settings.batchBytes = 10000;
    android::EventSender sender(outbox_, backend, scheduler_, settings, "token");
    RunFor();
    ASSERT_EQ(outbox_.Count(), 0u);
    EXPECT_EQ(backend.refusals.load(), 0);
    EXPECT_EQ(backend.Taken().size(), 20u);
}

TEST_F(EventSenderTest, AnEventThatCanNeverBeAcceptedIsDroppedAndTheOthersStillGo) {
    SizeLimitedBackend backend(4000);
    outbox_.Add(Event("before", 10));
    // At 9000 bytes this event is over the limit even in a batch of its own, so no splitting helps
    // it. It stands between two small ones to show that the events on both sides of it survive.
    outbox_.Add(Event("huge", 9000));
    outbox_.Add(Event("after", 10));
    android::EventSender sender(outbox_, backend, scheduler_, Settings(), "token");
    RunFor();
    ASSERT_EQ(outbox_.Count(), 0u);
    EXPECT_EQ(backend.Taken(), (std::set<std::string>{"before", "after"}));
    EXPECT_EQ(sender.DroppedEvents(), 1u);
}

struct StatusCase {
    const char* name;
    long status;
    // True if the event must stay stored and be posted again; false if one such answer drops it
    // for good.
    bool retried;
};

// GoogleTest finds this by its name and argument types and shows the case's name in its messages.
void PrintTo(const StatusCase& status, std::ostream* out) {
    *out << status.name;
}

// The parameter comes through WithParamInterface because EventSenderTest already derives from
// Test.
class EventSenderStatusTest : public EventSenderTest,
                              public ::testing::WithParamInterface<StatusCase> {};

TEST_P(EventSenderStatusTest, OnlyWhatCanSucceedLaterIsRetried) {
    FakeWebRequests web;
    web.Respond(kUrl, FakeWebRequests::Status(GetParam().status));
    outbox_.Add(Event("one"));
    android::EventSender sender(outbox_, web, scheduler_, Settings(), "token");
    RunFor(1s);
    if (GetParam().retried) {
        // With the short waits the posts fall at 0, 10 and 30 ms, so three are reached long before
        // the second is over.
        EXPECT_GE(web.RequestCount(), 3u);
        EXPECT_EQ(outbox_.Count(), 1u);
        EXPECT_EQ(sender.DroppedEvents(), 0u);
    } else {
        // This holds for 413 too: a batch of one event cannot be made smaller, so it is not sent
        // again.
        EXPECT_EQ(web.RequestCount(), 1u);
        EXPECT_EQ(outbox_.Count(), 0u);
        EXPECT_EQ(sender.DroppedEvents(), 1u);
    }
}

TEST_F(EventSenderTest, FailedPostsWaitTwiceAsLongEachTimeUpToTheLongestDelay) {
    const auto sender = FailingSender(FakeWebRequests::Status(503), 2s, 16s);
    // After the post at 94 s the next is due at 110 s, beyond the end of this run.
    RunFor(100s);
    // Waits of 2, 4, 8 and 16 s, then 16 s each.
    const std::vector<SchedulerTime> expected{0s, 2s, 6s, 14s, 30s, 46s, 62s, 78s, 94s};
    EXPECT_EQ(posts_.at, expected);
    EXPECT_EQ(outbox_.Count(), 1u);
}

TEST_F(EventSenderTest, ARestartRetriesAtOnceAndTheBackOffBeginsAgain) {
    const auto sender = FailingSender(FakeWebRequests::Status(503), 2s, 60s);
    RunFor(7s);  // posts at 0, 2 and 6 s; the next would wait until 14 s
    sender->Restart("new token");
    RunFor(5s);
    // The post at 7 s is the restart itself, which does not wait for the one due at 14 s. The wait
    // is then 2 s again, giving 9 s; the next, after 4 s, would come at 13 s, past the 12 s run so
    // far.
    const std::vector<SchedulerTime> expected{0s, 2s, 6s, 7s, 9s};
    EXPECT_EQ(posts_.at, expected);
    EXPECT_EQ(web_.Requests().back().headers.front().second, "Bearer new token");
}

TEST_F(EventSenderTest, NewEventsWaitForTheRetryThatIsDueAndGoWithIt) {
    // The post at 0 s fails without any HTTP status, and the retry is due at 2 s.
    const auto sender = FailingSender(FakeWebRequests::Unreachable(), 2s, 60s);
    RunFor(1s);
    outbox_.Add(Event("two"));
    // Notify comes at 1 s, in the middle of the wait, and must not cause a post of its own. A
    // sender that posted at once would add 1 s to the list below.
    sender->Notify();
    // The answer changes before the retry falls due; it counts two events because the retry
    // carries the old one and the new one together.
    web_.Respond(kUrl, Receipt(2));
    RunFor(3s);
    const std::vector<SchedulerTime> expected{0s, 2s};
    EXPECT_EQ(posts_.at, expected);
    EXPECT_EQ(outbox_.Count(), 0u);
    EXPECT_EQ(engine::net::DecodeEventBatch(web_.Requests().back().body).size(), 2u);
}

TEST_F(EventSenderTest, AnAnswerThatTakesItsTimeIsAwaitedWithoutASecondPost) {
    FakeWebRequests web;
    web.Hold(kUrl);
    outbox_.Add(Event("one"));
    android::EventSender sender(outbox_, web, scheduler_, Settings(), "token");
    // Thirty seconds are far beyond the longest retry delay of 20 ms, so a sender that took
    // silence for a failure would have posted again.
    RunFor(30s);
    EXPECT_EQ(web.RequestCount(), 1u);
    ASSERT_TRUE(web.Complete(kUrl, Receipt(1)));
    // The sender needs scheduler time to act on the answer.
    RunFor(1s);
    EXPECT_EQ(outbox_.Count(), 0u);
    EXPECT_EQ(web.RequestCount(), 1u);
}

TEST(EventSenderRealTimeTest, DeliversOnAThreadOfItsOwn) {
    TempFolder folder;
    android::SqliteEventOutbox outbox(folder.Path() / "outbox.sqlite3");
    outbox.Add(Event("one"));
    SizeLimitedBackend backend(4000);
    engine::RealTimeScheduler scheduler;
    // Declared last, so the sender is destroyed before the scheduler, the backend and the outbox
    // it uses.
    android::EventSender sender(outbox, backend, scheduler, Settings(), "token");
    ASSERT_TRUE(testing::WaitUntil([&] { return outbox.Count() == 0; }));
    EXPECT_EQ(backend.Taken(), (std::set<std::string>{"one"}));
}

// The codes 413, 400 and 422 speak against the batch itself, and the same bytes would meet them
// again. The others can change without the events changing: the address may be corrected, the
// token renewed, or the server recover.
INSTANTIATE_TEST_SUITE_P(
    Statuses, EventSenderStatusTest,
    ::testing::Values(StatusCase{"TooLarge413", 413, false},
                      StatusCase{"BadRequest400", 400, false},
                      StatusCase{"Unprocessable422", 422, false},
                      StatusCase{"NotFound404", 404, true}, StatusCase{"NotAllowed405", 405, true},
                      StatusCase{"Gone410", 410, true}, StatusCase{"Redirect302", 302, true},
                      StatusCase{"TooMany429", 429, true}, StatusCase{"NoToken401", 401, true},
                      StatusCase{"ServerError500", 500, true},
                      StatusCase{"Unavailable503", 503, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What lines the log has taken since the fixture began.
class EventSenderLogTest : public EventSenderTest {
  protected:
    EventSenderLogTest() {
        // The sink captures this fixture. It takes the lock because a line may be written from a
        // thread other than the one reading Lines.
        android::SetNativeLogSink([this](const std::string& line) {
            std::lock_guard lock(linesMutex_);
            lines_.push_back(line);
        });
    }
    // Runs while lines_ and its mutex still exist, so that no later line is written into a
    // destroyed fixture.
    ~EventSenderLogTest() override { android::SetNativeLogSink({}); }
    std::vector<std::string> Lines() {
        std::lock_guard lock(linesMutex_);
        return lines_;
    }

  private:
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
};

// A backend address that points at another server: nothing is lost, and it is said once.
TEST_F(EventSenderLogTest, AServerThatIsNotTheBackendKeepsEveryEventAndIsReportedOnce) {
    FakeWebRequests web;
    web.Respond(kUrl, FakeWebRequests::Status(404, "<html>Not Found</html>"));
    for (int i = 0; i < 8; ++i) {
        outbox_.Add(Event("e" + std::to_string(i)));
    }
    {
        // The sender lives in a scope of its own, so a line written while it shuts down is counted
        // below as well.
        android::EventSender sender(outbox_, web, scheduler_, Settings(), "token");
        RunFor(1s);
        // Several posts have to meet the same answer before a single log line proves that repeats
        // are not reported.
        ASSERT_GE(web.RequestCount(), 6u);
        EXPECT_EQ(outbox_.Count(), 8u);
        EXPECT_EQ(sender.DroppedEvents(), 0u);
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << lines.back();
    EXPECT_NE(lines[0].find("not the backend's events endpoint"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("HTTP 404"), std::string::npos) << lines[0];
}

struct ForeignSuccess {
    const char* name;
    std::string body;
};

void PrintTo(const ForeignSuccess& answer, std::ostream* out) {
    *out << answer.name;
}

// Builds on the log fixture because these cases check the reported line as well as the outbox.
class EventSenderForeignSuccessTest : public EventSenderLogTest,
                                      public ::testing::WithParamInterface<ForeignSuccess> {};

// A 200 from the site server or a proxy is no proof that the backend has the events: they stay,
// and the wrong address is said once, as for a 404.
TEST_P(EventSenderForeignSuccessTest, KeepsEveryEventAndIsReportedOnce) {
    FakeWebRequests web;
    web.Respond(kUrl, FakeWebRequests::Ok(GetParam().body));
    for (int i = 0; i < 8; ++i) {
        outbox_.Add(Event("e" + std::to_string(i)));
    }
    {
        android::EventSender sender(outbox_, web, scheduler_, Settings(), "token");
        RunFor(1s);
        // More than one post shows that a 200 without a receipt counts as a failure and is
        // retried.
        ASSERT_GE(web.RequestCount(), 4u);
        EXPECT_EQ(outbox_.Count(), 8u);
        EXPECT_EQ(sender.DroppedEvents(), 0u);
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << lines.back();
    EXPECT_NE(lines[0].find("not the backend's events endpoint"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("HTTP 200"), std::string::npos) << lines[0];
}

// Each body fails to be a receipt in its own way. The last five do carry counts, but as text,
// negative, fractional, with more stored than received, or inside an array; so a status of 200 and
// the right field names are not enough.
INSTANTIATE_TEST_SUITE_P(
    Answers, EventSenderForeignSuccessTest,
    ::testing::Values(ForeignSuccess{"SitePage", "<!doctype html><title>Shoal</title>"},
                      ForeignSuccess{"Garbage", "\x01\xff{not json at all]]"},
                      ForeignSuccess{"Empty", ""}, ForeignSuccess{"EmptyObject", "{}"},
                      ForeignSuccess{"ProxyStatus", R"({"status":"ok"})"},
                      ForeignSuccess{"CountsAsText", R"({"received":"8","stored":"8"})"},
                      ForeignSuccess{"NegativeCount", R"({"received":-8,"stored":0})"},
                      ForeignSuccess{"FractionalCount", R"({"received":8.5,"stored":8})"},
                      ForeignSuccess{"StoredMoreThanReceived", R"({"received":8,"stored":9})"},
                      ForeignSuccess{"ReceiptInAnArray", R"([{"received":8,"stored":8}])"}),
    [](const auto& info) { return std::string(info.param.name); });

// A batch sent again after a lost answer is stored by nobody, and is still delivered.
TEST_F(EventSenderLogTest, TheBackendsReceiptDeliversEvenWhenNothingWasNew) {
    FakeWebRequests web;
    // Three received and none stored: the backend already had them all, and the sender may let go
    // of them.
    web.Respond(kUrl, FakeWebRequests::Ok(engine::net::EncodeEventsReceipt({3, 0})));
    for (int i = 0; i < 3; ++i) {
        outbox_.Add(Event("e" + std::to_string(i)));
    }
    android::EventSender sender(outbox_, web, scheduler_, Settings(), "token");
    RunFor(1s);
    EXPECT_EQ(outbox_.Count(), 0u);
    EXPECT_EQ(web.RequestCount(), 1u);
    EXPECT_EQ(sender.DroppedEvents(), 0u);
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace shoal
