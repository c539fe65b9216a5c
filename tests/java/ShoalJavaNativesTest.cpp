/*
 * Checks the native implementations of Java classes that are called by name, together with the
 * process clock, the stall detector and the locale rules beneath them. Some tests go through the
 * bridge as the fixture registers it; others build one object directly, to give it a game-time
 * clock or an environment of its own. The watchdog tests turn on the fixture's frame counter: when
 * it stands still for longer than the timeout, a marker file appears in the data folder, and the
 * next initialize returns true and removes it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "android/AnrWatchdogNative.h"
#include "android/LocaleNative.h"
#include "android/ProcessClock.h"
#include "android/ShoalJavaNatives.h"
#include "android/SqliteEventOutbox.h"
#include "android/StallDetector.h"
#include "engine/core/Schedulers.h"
#include "engine/net/testing/FakeWebRequests.h"
#include "tests/backend/support/TestBackend.h"
#include "tests/support/CaseName.h"

namespace shoal {
namespace {

using android::AnrWatchdogNative;
using platform::JavaException;
using platform::JavaValue;
using testing::TempFolder;
using testing::WaitUntil;
using namespace std::chrono_literals;

// Taken while static objects are built, a moment after the process started.
const auto kTestProgramStarted = std::chrono::steady_clock::now();

class ShoalJavaNativesTest : public ::testing::Test {
  protected:
    ShoalJavaNativesTest() {
        android::JavaNativesConfig config;
        config.dataFolder = data_.Path();
        config.outbox = android::SqliteEventOutbox::InDataFolder(data_.Path());
        config.scheduler = &scheduler_;
        config.backendUrl = "http://127.0.0.1:1";
        // Captures the fixture and reads an atomic, since a watchdog may ask for the count from a
        // thread of its own.
        config.completedFrames = [this] { return frames_.load(); };
        android::RegisterShoalJavaNatives(bridge_, config, web_);
    }

    std::shared_ptr<platform::IJavaClass> Find(const std::string& name) {
        return bridge_.FindClass(name);
    }

    // The bridge is declared last and so destroyed first, while the scheduler, the frame counter
    // and the folder given to its classes still exist.
    TempFolder data_;
    engine::net::testing::FakeWebRequests web_;
    std::atomic<std::uint64_t> frames_{0};
    engine::RealTimeScheduler scheduler_;
    engine::java::NativeJavaBridge bridge_;
};

TEST_F(ShoalJavaNativesTest, KnowsTheAppsClassesAndNoOthers) {
    for (const char* name : {"com.vellora.Vellora", "com.ostrel.corvane.Utils",
                             "corvane.AnrWatchdog", "java.util.Locale"}) {
        EXPECT_NE(Find(name), nullptr) << name;
    }
    // An unknown class throws instead of giving null, and so does an unknown method of a known
    // class.
    EXPECT_THROW(Find("com.example.Missing"), JavaException);
    EXPECT_THROW(Find("com.ostrel.corvane.Utils")->CallStatic("getSeconds", {}), JavaException);
}

TEST_F(ShoalJavaNativesTest, ProcessClockCountsFromTheStartOfTheProcess) {
    auto utils = Find("com.ostrel.corvane.Utils");
    const auto first = utils->CallStatic("getMillisecondsSinceProcessStarted", {});
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(first));
    const auto sinceStatics = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - kTestProgramStarted)
                                  .count();
    // The OS counts in clock ticks (10 ms); the process began before its statics were built.
    EXPECT_GE(std::get<std::int64_t>(first), sinceStatics - 20);
    // Deliberately loose: it catches a value that is off by orders of magnitude without depending
    // on how fast the program started.
    EXPECT_LT(std::get<std::int64_t>(first), sinceStatics + 60000);
    const auto second =
        std::get<std::int64_t>(utils->CallStatic("getMillisecondsSinceProcessStarted", {}));
    EXPECT_GE(second, std::get<std::int64_t>(first));
}

TEST(ProcessClockTest, InGameTimeTheProcessBeganWithTheScheduler) {
    engine::GameTimeScheduler scheduler;
    const auto clock = android::SchedulerProcessClock(scheduler);
    EXPECT_EQ(clock(), 0);
    // 1,234,999 microseconds are 1234.999 ms, and the clock cuts the fraction off instead of
    // rounding to 1235. Eight seconds later it reads 9234 for the same reason.
    scheduler.AdvanceTo(std::chrono::microseconds(1'234'999));
    EXPECT_EQ(clock(), 1234);
    scheduler.AdvanceBy(8s);
    EXPECT_EQ(clock(), 9234);
}

TEST(ProcessClockTest, ReadsTheStartTimeAfterAnyCommandName) {
    // Laid out like a line of Linux's /proc/<pid>/stat after the command name: the state is field
    // 3, the numbers 1 to 18 are fields 4 to 21, and 424242 is field 22, the start time in clock
    // ticks.
    const std::string tail = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 424242 99 100";
    EXPECT_EQ(android::StartTimeTicks("123 (shoal)" + tail), 424242u);
    // A command name may itself hold spaces and parentheses, so fields can be counted only from
    // the last closing one.
    EXPECT_EQ(android::StartTimeTicks("123 (a) (b c)" + tail), 424242u);
    EXPECT_EQ(android::StartTimeTicks("123 ( ))" + tail), 424242u);
    EXPECT_EQ(android::StartTimeTicks("123 (shoal) S 1 2"), std::nullopt);
    EXPECT_EQ(android::StartTimeTicks("no parenthesis here"), std::nullopt);
    // A field that merely begins with a digit is refused as a whole, not read as 4.
    EXPECT_EQ(android::StartTimeTicks("1 (x) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 4x"),
              std::nullopt);
}

// On its own thread, in real time: the one slow case, bounded by a wait for the marker.
TEST_F(ShoalJavaNativesTest, WatchdogRecordsAStalledMainLoopAndReportsItAtTheNextStart) {
    const auto marker = data_.Path() / AnrWatchdogNative::kStallMarkerFile;
    {
        AnrWatchdogNative watchdog(data_.Path(), scheduler_, [this] { return frames_.load(); });
        // False, since no earlier run left a marker here. The frame counter never moves in this
        // test, so the stall begins at once.
        EXPECT_EQ(watchdog.CallStatic("initialize", {std::int32_t{40}}), JavaValue(false));
        ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(marker); }));
    }
    // A second object on the same folder plays the part of the next process; the first was
    // destroyed at the end of its scope.
    AnrWatchdogNative nextStart(data_.Path(), scheduler_, [this] { return frames_.load(); });
    // The timeout of a minute keeps this watchdog from recording a stall of its own while the test
    // runs.
    EXPECT_EQ(nextStart.CallStatic("initialize", {std::int32_t{60000}}), JavaValue(true));
    EXPECT_FALSE(std::filesystem::exists(marker));
    // The call before this one used the marker up, so one stall is reported once.
    EXPECT_EQ(nextStart.CallStatic("initialize", {std::int32_t{60000}}), JavaValue(false));
}

TEST_F(ShoalJavaNativesTest, WatchdogRecordsAStallAtTheFirstReadingPastTheTimeout) {
    const auto marker = data_.Path() / AnrWatchdogNative::kStallMarkerFile;
    engine::GameTimeScheduler clock;
    AnrWatchdogNative watchdog(data_.Path(), clock, [this] { return frames_.load(); });
    // A 40 ms timeout is read every 10 ms: the frames stand still from 0 on.
    EXPECT_EQ(watchdog.CallStatic("initialize", {std::int32_t{40}}), JavaValue(false));
    // This covers the reading at 40 ms, where the stillness equals the timeout and does not yet
    // exceed it.
    clock.AdvanceTo(49ms);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "still for 40 ms is not yet a stall";
    clock.AdvanceTo(50ms);
    EXPECT_TRUE(std::filesystem::exists(marker));
    std::string record;
    std::getline(std::ifstream(marker) >> std::ws, record);
    // The record holds the stillness measured at the reading, not the timeout of 40 ms.
    EXPECT_EQ(record, "stalled_ms=50");
}

TEST_F(ShoalJavaNativesTest, WatchdogLeavesAMinimisedApplicationAlone) {
    const auto marker = data_.Path() / AnrWatchdogNative::kStallMarkerFile;
    engine::GameTimeScheduler clock;
    // The last argument tells the watchdog whether the application is minimised. Here it always
    // is, so even 10 s without a frame, 250 times the timeout, leaves no marker.
    AnrWatchdogNative watchdog(
        data_.Path(), clock, [this] { return frames_.load(); }, [] { return true; });
    EXPECT_EQ(watchdog.CallStatic("initialize", {std::int32_t{40}}), JavaValue(false));
    clock.AdvanceBy(10s);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ShoalJavaNativesTest, WatchdogLeavesALiveMainLoopAloneUntilItStops) {
    const auto marker = data_.Path() / AnrWatchdogNative::kStallMarkerFile;
    engine::GameTimeScheduler clock;
    AnrWatchdogNative watchdog(data_.Path(), clock, [this] { return frames_.load(); });
    // 150 ms, read every 37 ms.
    EXPECT_EQ(watchdog.CallStatic("initialize", {std::int32_t{150}}), JavaValue(false));
    for (int frame = 0; frame < 500; ++frame) {
        ++frames_;
        clock.AdvanceBy(1ms);
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    // The last frame is seen at the reading of 518 ms; the reading of 703 ms is the first more
    // than 150 ms after it.
    clock.AdvanceTo(702ms);
    // The reading before 703 ms falls at 666 ms, only 148 ms after the one at 518 ms; at 703 ms
    // the difference is 185 ms.
    EXPECT_FALSE(std::filesystem::exists(marker));
    clock.AdvanceTo(703ms);
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_EQ(watchdog.CallStatic("initialize", {std::int32_t{60000}}), JavaValue(true));
}

TEST_F(ShoalJavaNativesTest, WatchdogRefusesTimeoutsThatCannotWork) {
    auto watchdog = Find("corvane.AnrWatchdog");
    EXPECT_THROW(watchdog->CallStatic("initialize", {std::int32_t{0}}), JavaException);
    EXPECT_THROW(watchdog->CallStatic("initialize", {std::int32_t{-5}}), JavaException);
    EXPECT_THROW(watchdog->CallStatic("initialize", {std::string("9999")}), JavaException);
    // A timeout that would otherwise do is refused here because there is no frame count to watch.
    AnrWatchdogNative withoutCounter(data_.Path(), scheduler_, nullptr);
    EXPECT_THROW(withoutCounter.CallStatic("initialize", {std::int32_t{9999}}), JavaException);
}

TEST(StallDetectorTest, ReportsEachStallOnceWhenItOutlastsTheTimeout) {
    using android::StallDetector;
    // The detector is handed its times and reads no clock, so any fixed origin will do.
    const StallDetector::TimePoint t0{};
    StallDetector detector(100ms);
    struct Reading {
        std::uint64_t frames;
        std::chrono::milliseconds at;
        bool stall;
    };
    // The readings run through one detector in order, and each depends on those before it. In the
    // second stall the last new frame is seen at 700 ms, so 790 ms is 90 ms later and passes,
    // while 801 ms is 101 ms later and is reported.
    const Reading readings[] = {
        {5, 0ms, false},    {5, 100ms, false},  // exactly the timeout is not yet a stall
        {5, 101ms, true},   {5, 500ms, false},  // reported once
        {6, 510ms, false},  {7, 700ms, false},  // moving again
        {7, 790ms, false},  {7, 801ms, true},   // a second stall
        {8, 2000ms, false},                     // a long gap between readings with frames done
    };
    for (const auto& reading : readings) {
        EXPECT_EQ(detector.Observe(reading.frames, t0 + reading.at), reading.stall)
            << reading.at.count();
    }
}

TEST(StallDetectorTest, APausedApplicationIsNotStalledAndTheTimeoutCountsFromItsResumption) {
    using android::StallDetector;
    const StallDetector::TimePoint t0{};
    StallDetector detector(100ms);
    EXPECT_FALSE(detector.Observe(5, t0));
    EXPECT_FALSE(detector.Observe(5, t0 + 50ms, true));
    EXPECT_FALSE(detector.Observe(5, t0 + 5000ms, true)) << "minimised for seconds";
    // The last paused reading, at 5000 ms, is the new starting point: 5050 ms is 50 ms after it,
    // 5100 ms is exactly the timeout, and 5101 ms is the first beyond it.
    EXPECT_FALSE(detector.Observe(5, t0 + 5050ms)) << "resumed, no frame yet";
    EXPECT_FALSE(detector.Observe(5, t0 + 5100ms));
    EXPECT_TRUE(detector.Observe(5, t0 + 5101ms)) << "stalled after the resumption";
}

struct LocaleCase {
    const char* name;
    const char* language;
};

// GoogleTest prints a failing case through this operator.
std::ostream& operator<<(std::ostream& out, const LocaleCase& c) {
    return out << '"' << c.name << "\" -> " << c.language;
}

class LocaleLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguageTest, TakesTheLanguagePartOfTheLocaleName) {
    EXPECT_EQ(android::LanguageOfLocale(GetParam().name), GetParam().language);
}

// The language ends at the first separator, whether underscore or hyphen, and is put in lower
// case, as FIL_PH shows. Names that carry no language, such as C, POSIX, a number or a path, fall
// back to English. The names hold characters that GoogleTest does not allow in test names, so they
// pass through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Names, LocaleLanguageTest,
    ::testing::Values(LocaleCase{"hi_IN.UTF-8", "hi"}, LocaleCase{"en_US.UTF-8", "en"},
                      LocaleCase{"de_DE", "de"}, LocaleCase{"fr", "fr"}, LocaleCase{"pt-BR", "pt"},
                      LocaleCase{"sr_RS@latin", "sr"}, LocaleCase{"FIL_PH", "fil"},
                      LocaleCase{"ja_JP.eucJP", "ja"}, LocaleCase{"C", "en"},
                      LocaleCase{"C.UTF-8", "en"}, LocaleCase{"POSIX", "en"}, LocaleCase{"", "en"},
                      LocaleCase{"12_34", "en"}, LocaleCase{"/usr/share/locale", "en"}),
    [](const auto& info) { return shoal::testing::CaseName(info.param.name); });

TEST(LocaleEnvironmentTest, LcAllThenLcMessagesThenLangDecide) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        Environment environment;
        std::string language;
    };
    // The first case sets all three variables to show which wins. LC_CTYPE is not consulted, so
    // Russian there still gives English.
    const Case cases[] = {
        {{{"LC_ALL", "hi_IN.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "hi"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "de"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LC_CTYPE", "ru_RU"}}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        // The lookup is passed in, so the cases do not depend on the environment of the test
        // process; nullopt stands for a variable that is not set. It refers to the current case,
        // which outlives the locale object made in the same pass.
        android::LocaleNative locale([&c](const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            if (found == c.environment.end()) {
                return std::nullopt;
            }
            return found->second;
        });
        // std::get throws if getDefault returns anything but an object, which fails the test here
        // rather than at the calls below.
        const auto object =
            std::get<std::shared_ptr<platform::IJavaObject>>(locale.CallStatic("getDefault", {}));
        EXPECT_EQ(object->Call("getLanguage", {}), JavaValue(c.language));
        EXPECT_THROW(object->Call("getCountry", {}), JavaException);
    }
}

}  // namespace
}  // namespace shoal
