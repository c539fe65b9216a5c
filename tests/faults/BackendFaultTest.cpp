// The backend failing in every way a network can: the game still starts within the request's
// time-out plus a small margin, keeps the configuration it had (or, for an answer it cannot
// apply, falls back to the packaged one), and once the backend is back the events it held arrive,
// each once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "faults/DevelopmentBackend.h"
#include "faults/GameProcess.h"
#include "faults/MisbehavingBackend.h"

namespace shoal::faults {
namespace {

using Fault = MisbehavingBackend::Fault;

// Eight seconds of play at 60 frames a second, paced to the wall clock: enough for a start-up
// that waits out the 5 s request time-out to finish and hand its start event to the outbox.
constexpr int kFrames = 8 * 60;
// The play itself and a margin for a loaded sanitizer build: a start-up that blocked the frame
// loop beyond the time-out would show here.
constexpr std::chrono::seconds kLongestLaunch{20};

const std::string kCachedMarker = R"("version": "cached-before-the-fault")";

// What became of the start event the game held while the backend failed.
enum class HeldStart {
    DeliveredLater,
    Dropped,  // 413 says the batch can never be taken: dropped (and logged), not retried
};

struct Case {
    const char* name;
    Fault fault;
    HeldStart heldStart = HeldStart::DeliveredLater;
    // A configuration answer that cannot be applied is never kept, and it takes the cached copy
    // with it, as the remote-configuration rules say (that copy may be the answer half written),
    // so that the packaged document is in force at the next start. Any other failure applies
    // nothing and keeps the cached copy.
    bool answerCannotBeApplied = false;
};

void PrintTo(const Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

class BackendFault : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const std::string packaged =
            ReadText(SHOAL_CONTENT_DIR "/backend/configs/shoal-dev/default.json");
        cached = packaged;
        cached.replace(cached.find(R"("version": "dev-1")"), 18, kCachedMarker);
        WriteText(CachePath(), cached);
    }

    std::filesystem::path CachePath() const {
        return data.path / ("GameConfig_shoal-dev_" SHOAL_VERSION);
    }

    DataFolder data;
    std::string cached;
};

TEST_P(BackendFault, TheGameStartsKeepsItsConfigurationAndDeliversLater) {
    {
        MisbehavingBackend backend(GetParam().fault);
        const auto run = GameRun::Play(
            data.path, "--frames " + std::to_string(kFrames) + " --backend " + backend.Url());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_LT(run.took, kLongestLaunch) << run.output;
        EXPECT_NE(run.output.find("played " + std::to_string(kFrames) + " frames"),
                  std::string::npos)
            << run.output;
        // The failed requests go to the data folder's log, not to the player's console.
        EXPECT_EQ(run.output.find("will retry"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[VelloraRemoteConfig] Error"), std::string::npos) << run.output;
        if (GetParam().fault == Fault::Down) {
            EXPECT_NE(run.output.find("Playing offline"), std::string::npos) << run.output;
        }
    }
    if (GetParam().answerCannotBeApplied) {
        EXPECT_FALSE(std::filesystem::exists(CachePath()))
            << "neither the answer nor the copy it replaced is kept";
    } else {
        // Compared as a whole, not printed: a wrongly cached answer may be many megabytes.
        EXPECT_TRUE(ReadText(CachePath()) == cached) << "the cached configuration stays as it was";
    }

    auto server = StartDevelopmentBackend(data.path / "backend");
    const auto second = GameRun::Play(data.path, "--frames 240 --backend " + server->Url());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    std::map<std::string, int> copies;
    int starts = 0;
    for (const auto& event : StoredEventsOnceStarted(*server, 2)) {
        ++copies[event.eventId];
        starts += event.eventName == "app_start";
    }
    server->Stop();
    EXPECT_EQ(starts, GetParam().heldStart == HeldStart::DeliveredLater ? 2 : 1)
        << "the start held while the backend failed (unless refused for good), and the new one";
    for (const auto& [id, count] : copies) {
        EXPECT_EQ(count, 1) << "event " << id << " was stored " << count << " times";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, BackendFault,
    ::testing::Values(
        Case{"Down", Fault::Down}, Case{"SlowerThanTheTimeOut", Fault::Slow},
        Case{"Answers500", Fault::Status500},
        Case{"Answers413", Fault::Status413, HeldStart::Dropped},
        Case{"Answers429", Fault::Status429},
        // A 200 without the backend's receipt delivers nothing: the start waits for the backend.
        Case{"AnswersGarbage", Fault::Garbage, HeldStart::DeliveredLater, true},
        Case{"ClosesMidBody", Fault::CloseMidBody}, Case{"TricklesOneByteASecond", Fault::Trickle},
        // Cut off at the size limit of its kind, every answer is a failed request: the cached
        // configuration stays, and the held start is delivered later.
        Case{"SendsManyMegabytes", Fault::ManyMegabytes}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shoal::faults
