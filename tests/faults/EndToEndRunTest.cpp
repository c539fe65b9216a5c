// The development backend and the headless game on loopback for three minutes of game time, a
// launch while the backend is away and one after it is back: the configuration is fetched and
// cached, the events carry the names and payloads the backend expects, sessions are counted from
// the first-start marker, the cached configuration serves the launch without a backend, the held
// events arrive once, and progress stays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/SqlitePreferenceStore.h"
#include "faults/DevelopmentBackend.h"
#include "faults/GameProcess.h"
#include "faults/MisbehavingBackend.h"

namespace shoal::faults {
namespace {

constexpr int kLongPlayFrames = 3 * 60 * 60;  // three minutes at 60 frames a second
constexpr int kShortPlayFrames = 5 * 60;

// "[60,59,60]": whole frame counts, comma-separated, in brackets; "[]" when there are none.
bool IsSampleList(const std::string& text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    bool digitBefore = false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            digitBefore = true;
        } else if (text[i] == ',' && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore || text.size() == 2;
}

class EndToEndRun : public ::testing::Test {
  protected:
    void SetUp() override { server = StartDevelopmentBackend(data.path / "backend"); }
    void TearDown() override { server->Stop(); }

    std::filesystem::path Game() const { return data.path / "game"; }

    GameRun Play(int frames, const std::string& url) {
        return GameRun::Play(Game(), "--frames " + std::to_string(frames) + " --backend " + url);
    }

    int Int(const char* key) {
        engine::SqlitePreferenceStore store(Game(), [](const std::string&) {});
        return store.GetInt(key, -1);
    }
    std::string Text(const char* key) {
        engine::SqlitePreferenceStore store(Game(), [](const std::string&) {});
        return store.GetString(key, "<absent>");
    }
    float Wallet() {
        engine::SqlitePreferenceStore store(Game(), [](const std::string&) {});
        return store.GetFloat("Money", -1.0f);
    }

    DataFolder data;
    std::unique_ptr<backend::BackendServer> server;
};

TEST_F(EndToEndRun, ThreeMinutesThenALaunchOfflineThenOneOnline) {
    const auto first = Play(kLongPlayFrames, server->Url());
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const auto cache = Game() / ("GameConfig_shoal-dev_" SHOAL_VERSION);
    ASSERT_TRUE(std::filesystem::exists(cache)) << "the fetched configuration is cached";
    EXPECT_EQ(nlohmann::json::parse(ReadText(cache)),
              nlohmann::json::parse(
                  ReadText(SHOAL_CONTENT_DIR "/backend/configs/shoal-dev/default.json")))
        << "the cache holds the document the backend served";
    EXPECT_EQ(Int("game.session_number"), 1);
    EXPECT_EQ(Text("game.initial_version"), "dev-1") << "the first start notes the version";
    const float wallet = Wallet();

    auto events = StoredEventsOnceStarted(*server, 1);
    std::map<std::string, int> byName;
    std::set<std::string> devices;
    int fullPings = 0;
    for (const auto& event : events) {
        ++byName[event.eventName];
        devices.insert(event.deviceId);
        EXPECT_EQ(event.gameId, "shoal-dev");
        EXPECT_EQ(event.appVersion, "dev-1")
            << "once a configuration applies, events carry its version as their app version";
        EXPECT_FALSE(event.eventId.empty());
        if (event.eventName == "app_start") {
            EXPECT_EQ(event.context, "");
        }
        if (event.eventName == "ping") {
            EXPECT_TRUE(IsSampleList(event.fps)) << event.fps;
            const auto count =
                event.fps == "[]" ? 0 : std::count(event.fps.begin(), event.fps.end(), ',') + 1;
            EXPECT_LE(count, 20) << event.fps;
            fullPings += count == 20;
        }
    }
    EXPECT_EQ(byName["app_start"], 1);
    // A ping about every 20 s of the 180 s played; the first waits one second and gathers 19.
    EXPECT_GE(byName["ping"], 7);
    EXPECT_GE(fullPings, 5) << "pings without a level change carry 20 samples";
    EXPECT_EQ(devices.size(), 1u) << "one device id for the whole run";

    {
        MisbehavingBackend away(MisbehavingBackend::Fault::Down);
        const auto offline = Play(kShortPlayFrames, away.Url());
        ASSERT_EQ(offline.exitCode, 0) << offline.output;
    }
    EXPECT_EQ(Int("game.session_number"), 2);
    EXPECT_EQ(Text("game.initial_version"), "dev-1");
    EXPECT_TRUE(std::filesystem::exists(cache)) << "the cache served the launch and stays";
    EXPECT_GE(Wallet(), wallet) << "progress is intact";

    const auto online = Play(kShortPlayFrames, server->Url());
    ASSERT_EQ(online.exitCode, 0) << online.output;
    EXPECT_EQ(Int("game.session_number"), 3);
    events = StoredEventsOnceStarted(*server, 3);
    std::set<std::string> ids;
    int starts = 0;
    for (const auto& event : events) {
        EXPECT_TRUE(ids.insert(event.eventId).second) << event.eventId << " arrived twice";
        starts += event.eventName == "app_start";
        devices.insert(event.deviceId);
    }
    EXPECT_EQ(starts, 3) << "the start held while the backend was away arrives, once";
    EXPECT_EQ(devices.size(), 1u) << "the device profile survives the restarts";
}

}  // namespace
}  // namespace shoal::faults
